// The board: clearing it, putting a stone into a cell, the opening layout of
// the first six stones in the four corners and the centre, and a game begun
// from the start of its bag.
#include "game/game.h"

void board_clear() {
    for (auto& row : game.board) row.fill(NO_STONE);
}

void board_put(int column, int row, StoneId id) {
    if (!cell_on_board(column, row)) return;
    game.board[row][column] = id;
}

void opening_layout() {
    board_clear();
    for (const auto& [column, row] : opening_cells) board_put(column, row, bag_draw());
}

void begin_game() {
    bag_rewind();
    score_reset();
    opening_layout();
}

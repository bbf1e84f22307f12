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

// The centre pair touches only diagonally, so no opening stone is another's
// neighbour.
static constexpr std::array<std::array<int, 2>, OPENING_STONES> opening_cells{{
    {0, 0},
    {11, 0},
    {0, 7},
    {11, 7},
    {5, 3},
    {6, 4},
}};

void opening_layout() {
    board_clear();
    for (const auto& [column, row] : opening_cells) board_put(column, row, bag_draw());
}

void begin_game() {
    bag_rewind();
    score_reset();
    opening_layout();
}

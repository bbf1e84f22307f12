// Positions of a deal: its opening, a game walked back to an earlier stone,
// a line played out from a position, and the line a game's own board tells.
#include <algorithm>

#include "analysis/analysis.h"

GameState opening_position(const DealOrder& order) {
    GameState state{};
    state.bag.stones = order;
    for (auto& row : state.board) row.fill(NO_STONE);
    for (int i = 0; i < OPENING_STONES; ++i) {
        const auto& [column, row] = opening_cells[i];
        state.board[row][column] = order[i];
    }
    state.bag.position = OPENING_STONES;
    return state;
}

GameState position_with(const GameState& reached, int stones) {
    GameState state = reached;
    const int to = std::max(stones, OPENING_STONES);
    while (state.bag.position > to && undo_placement_on(state).stone != NO_STONE) {
    }
    return state;
}

bool play_line(GameState& state, const Line& line) {
    for (int i = 0; i < line.count; ++i) {
        const Placement& move = line.moves[i];
        if (state.bag.position >= STONE_COUNT) return false;
        const StoneId next = state.bag.stones[state.bag.position];
        if (move.stone != next ||
            cell_check_on(state.board, next, move.column, move.row) != PLACE_OK) {
            return false;
        }
        make_placement_on(state, move.column, move.row);
    }
    return true;
}

Line replayed(GameState state, const Line& line) {
    Line made;
    for (int i = 0; i < line.count; ++i) {
        made.moves[made.count++] =
            make_placement_on(state, line.moves[i].column, line.moves[i].row);
    }
    return made;
}

Line game_line(const GameState& reached) {
    // Where each stone lies on the board.
    std::array<std::array<int, 2>, STONE_COUNT> where;
    for (auto& cell : where) cell = {-1, -1};
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const StoneId stone = reached.board[row][column];
            if (stone >= 0 && stone < STONE_COUNT) where[stone] = {column, row};
        }
    }
    // Each placement as the rules make it, from the opening, and only as far
    // as they take it.
    GameState state = position_with(reached, OPENING_STONES);
    Line made;
    const int drawn = std::clamp<int>(reached.bag.position, OPENING_STONES, STONE_COUNT);
    while (state.bag.position < drawn) {
        const StoneId stone = state.bag.stones[state.bag.position];
        if (stone < 0 || stone >= STONE_COUNT) break;
        const auto [column, row] = where[stone];
        if (cell_check_on(state.board, stone, column, row) != PLACE_OK) break;
        made.moves[made.count++] = make_placement_on(state, column, row);
    }
    return made;
}

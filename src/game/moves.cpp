// The two changes the rules make to a position, on any position they are
// given: the next stone placed with its points, and the placement made last
// taken back. The game in progress makes them on its own state; the analysis
// of a deal on copies.
#include <algorithm>

#include "game/game.h"

namespace {

// The score stays within 16 bits: a sum that would leave them stops at the
// limit instead of turning negative.
void score_by(GameState& state, int points) {
    state.score =
        static_cast<std::int16_t>(std::clamp(state.score + points, -SCORE_LIMIT - 1, SCORE_LIMIT));
}

StoneId next_of(const Bag& bag) {
    return bag.position >= 0 && bag.position < STONE_COUNT ? bag.stones[bag.position] : NO_STONE;
}

}  // namespace

Placement make_placement_on(GameState& state, int column, int row) {
    Placement placed{
        NO_STONE, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0, 0, false};
    if (!cell_on_board(column, row) || next_of(state.bag) == NO_STONE) return placed;
    // Counted before the stone goes in; the bonus is that of the 4-ways before.
    placed.quad = cell_neighbours_on(state.board, column, row) == 4;
    placed.points = placement_points(state, column, row);
    placed.bonus = static_cast<std::int16_t>(placed.quad ? placed.points - 8 : 0);
    placed.stone = next_of(state.bag);
    ++state.bag.position;
    state.board[row][column] = placed.stone;
    if (placed.quad) ++state.quad_count;
    MoveHistory& history = state.history;
    if (history.count >= 0 && history.count < STONE_COUNT) {
        history.points[history.count] = placed.points;
        ++history.count;
    }
    score_by(state, placed.points);
    return placed;
}

Placement undo_placement_on(GameState& state) {
    Placement taken{NO_STONE, -1, -1, 0, 0, false};
    // Position 7 and up: the opening six are never given back.
    const int p = state.bag.position;
    if (p <= OPENING_STONES || p > STONE_COUNT) return taken;
    const StoneId last = state.bag.stones[p - 1];
    // Column by column; ids are unique, so one cell at most holds it.
    for (int column = 0; column < BOARD_COLUMNS && taken.stone == NO_STONE; ++column) {
        for (int row = 0; row < BOARD_ROWS; ++row) {
            if (state.board[row][column] != last) continue;
            taken = Placement{
                last, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0, 0,
                false};
            break;
        }
    }
    if (taken.stone == NO_STONE) return taken;
    --state.bag.position;
    state.board[taken.row][taken.column] = NO_STONE;
    MoveHistory& history = state.history;
    if (history.count > 0) {
        --history.count;
        taken.points = history.points[history.count];
        taken.quad = points_are_quad(taken.points);
        taken.bonus = static_cast<std::int16_t>(taken.quad ? taken.points - 8 : 0);
        score_by(state, -taken.points);
        if (taken.quad) --state.quad_count;
    }
    return taken;
}

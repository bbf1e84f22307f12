// Placing the next stone with the points the rules give it, taking the last
// placement back, and the score of a game begun.
#include <algorithm>

#include "game/game.h"

// The score stays within 16 bits: a sum that would leave them stops at the
// limit instead of turning negative.
static void score_by(int points) {
    game.score =
        static_cast<std::int16_t>(std::clamp(game.score + points, -SCORE_LIMIT - 1, SCORE_LIMIT));
}

Placement make_placement(int column, int row) {
    Placement placed{
        NO_STONE, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0, 0, false};
    if (!cell_on_board(column, row) || bag_next() == NO_STONE) return placed;
    // Counted before the stone goes in; the bonus is that of the 4-ways before.
    placed.quad = cell_neighbours(column, row) == 4;
    placed.points = placement_points(game, column, row);
    placed.bonus = static_cast<std::int16_t>(placed.quad ? placed.points - 8 : 0);
    placed.stone = bag_draw();
    game.board[row][column] = placed.stone;
    if (placed.quad) ++game.quad_count;
    MoveHistory& history = game.history;
    if (history.count >= 0 && history.count < STONE_COUNT) {
        history.points[history.count] = placed.points;
        ++history.count;
    }
    score_by(placed.points);
    return placed;
}

Placement undo_placement() {
    Placement taken{NO_STONE, -1, -1, 0, 0, false};
    const StoneId last = bag_last_drawn();
    if (last == NO_STONE) return taken;
    // Column by column; ids are unique, so one cell at most holds it.
    for (int column = 0; column < BOARD_COLUMNS && taken.stone == NO_STONE; ++column) {
        for (int row = 0; row < BOARD_ROWS; ++row) {
            if (game.board[row][column] != last) continue;
            taken = Placement{
                last, static_cast<std::int16_t>(column), static_cast<std::int16_t>(row), 0, 0,
                false};
            break;
        }
    }
    if (taken.stone == NO_STONE) return taken;
    bag_take_back();
    game.board[taken.row][taken.column] = NO_STONE;
    MoveHistory& history = game.history;
    if (history.count > 0) {
        --history.count;
        taken.points = history.points[history.count];
        taken.quad = points_are_quad(taken.points);
        taken.bonus = static_cast<std::int16_t>(taken.quad ? taken.points - 8 : 0);
        score_by(-taken.points);
        if (taken.quad) --game.quad_count;
    }
    return taken;
}

void score_reset() {
    game.score = 0;
    game.history.count = 0;
    game.quad_count = 0;
}

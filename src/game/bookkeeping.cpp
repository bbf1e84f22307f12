// The bookkeeping around a placement that the main loop, the tests and the
// tools share: recording a placement's points, taking one back with them, and
// laying out a new or restarted game.
#include "game/game.h"
#include "screens/screens.h"

void record_placement(std::int16_t points) {
    MoveHistory& history = game.history;
    if (history.count >= 0 && history.count < STONE_COUNT) {
        history.points[history.count] = points;
        ++history.count;
    }
    score_add(points);
}

int undo_placement() {
    if (take_back_last() != 1) return 0;
    MoveHistory& history = game.history;
    if (history.count > 0) {
        --history.count;
        const std::int16_t points = history.points[history.count];
        score_add(static_cast<std::int16_t>(-static_cast<int>(points)));
        if (points_are_quad(points)) {
            --game.quad_count;
            draw_quad_tally();
        }
    }
    return 1;
}

void lay_out_game() {
    bag_rewind();
    draw_board_screen();
    score_reset();
    opening_layout();
    draw_stones_left();
}

void deal_new_game() {
    bag_shuffle();
    lay_out_game();
}

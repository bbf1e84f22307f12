// A game played by the game's own rules, for files written the way a player's
// are: a shuffled bag, the opening, then each stone in the legal cell with the
// most neighbours (so that 4-ways come up), recorded as the main loop does.
#pragma once

#include "game/game.h"
#include "game/play_state.h"
#include "screens/screens.h"

namespace reliability {

// Plays up to `moves` placements after the opening; answers how many were made.
// The backend and graphics must be started; the game state is replaced.
inline int play_real_game(int moves) {
    game = GameState{};
    play_state = PlayState{};
    bag_shuffle();
    bag_rewind();
    draw_board_screen();
    score_reset();
    opening_layout();
    int made = 0;
    for (; made < moves; ++made) {
        int best_column = -1, best_row = -1, best = -1;
        for (int row = 0; row < BOARD_ROWS; ++row) {
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                if (cell_check(column, row) != PLACE_OK) continue;
                const int n = cell_neighbours(column, row);
                if (n > best) best = n, best_column = column, best_row = row;
            }
        }
        if (best < 0) break;
        const std::int16_t points = place_stone(best_column, best_row);
        game.history.points[game.history.count++] = points;
        score_add(points);
    }
    play_state.in_play = 1;
    return made;
}

}  // namespace reliability

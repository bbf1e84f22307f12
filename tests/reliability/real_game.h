// A game played by the game's own rules, for files written the way a player's
// are: a shuffled bag, the opening, then each stone in the legal cell with the
// most neighbours (so that 4-ways come up), recorded as the rules record it.
#pragma once

#include "game/game.h"
#include "game/play_state.h"

namespace reliability {

// Plays up to `moves` placements after the opening; answers how many were made.
// The game state is replaced; nothing is drawn.
inline int play_real_game(int moves) {
    game = GameState{};
    play_state = PlayState{};
    bag_shuffle();
    begin_game();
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
        make_placement(best_column, best_row);
    }
    play_state.in_play = 1;
    return made;
}

}  // namespace reliability

// Placing the next stone with the points the rules give it, taking the last
// placement back, and the score of a game begun.
#include "game/game.h"

Placement make_placement(int column, int row) {
    return make_placement_on(game, column, row);
}

Placement undo_placement() {
    return undo_placement_on(game);
}

void score_reset() {
    game.score = 0;
    game.history.count = 0;
    game.quad_count = 0;
}

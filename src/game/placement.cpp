// Where the next stone of the game in progress may go: the rules' decisions
// asked of the live board and the bag's next stone.
#include "game/game.h"

int cell_neighbours(int column, int row) {
    return cell_neighbours_on(game.board, column, row);
}

int cell_matches(MatchMode mode, int column, int row) {
    return cell_matches_on(game.board, bag_next(), mode, column, row);
}

PlaceCheck cell_check(int column, int row) {
    return cell_check_on(game.board, bag_next(), column, row);
}

int any_legal_move() {
    if (bag_next() == NO_STONE) return 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check(column, row) == PLACE_OK) return 1;
        }
    }
    return 0;
}

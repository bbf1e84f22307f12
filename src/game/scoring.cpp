// Placing the next stone with the points the rules give it and its cue,
// taking the last placement back, and resetting the score for a new game.
#include "game/game.h"
#include "platform/graphics.h"
#include "screens/screens.h"

std::int16_t place_stone(int column, int row) {
    if (!cell_on_board(column, row) || bag_next() == NO_STONE) return 0;
    // Counted before the stone goes in; the bonus is that of the 4-ways before.
    const int n = cell_neighbours(column, row);
    const std::int16_t points = placement_points(game, column, row);
    if (n == 4) ++game.quad_count;
    board_put(column, row, bag_draw());
    if (n == 4) {
        animate_quad(column, row);
        fanfare_quad();
    } else {
        beep_place();
    }
    return points;
}

int take_back_last() {
    const StoneId last = bag_last_drawn();
    if (last == NO_STONE) return 0;
    // Column by column, as the game always searched; ids are unique.
    for (int column = 0; column < BOARD_COLUMNS; ++column) {
        for (int row = 0; row < BOARD_ROWS; ++row) {
            if (game.board[row][column] != last) continue;
            bag_take_back();
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
            cell_erase(column, row);
            game.board[row][column] = NO_STONE;
            return 1;
        }
    }
    return 0;
}

void score_reset() {
    game.score = 0;
    game.history.count = 0;
    game.quad_count = 0;
    score_add(0);
}

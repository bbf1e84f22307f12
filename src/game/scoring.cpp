// Placing a stone and scoring it, the doubling 4-way bonus, taking the last
// placement back, and resetting the score for a new game.
#include <algorithm>

#include "game/game.h"
#include "platform/graphics.h"
#include "screens/screens.h"

// The k-th 4-way of a game earns 10 x 2^(k-1). From the twelfth on that no
// longer fits the 16-bit score, so the bonus is held to what the score can
// still take while leaving 8 points (the most any placement scores without a
// bonus) for every stone still to come after this one. So the score never
// passes SCORE_LIMIT, a 4-way always scores 8 or more and anything else less
// than 8 (which is how a take-back tells a 4-way), and the points recorded are
// exactly what the score received, so taking them back is exact.
static int quad_bonus(int earlier_quads, int base) {
    const int full = earlier_quads >= 12 ? SCORE_LIMIT : 10 << std::max(earlier_quads, 0);
    const int stones_after = std::max(bag_left() - 1, 0);
    const int room = SCORE_LIMIT - game.score - base - 8 * stones_after;
    return std::clamp(full, 0, std::max(room, 0));
}

std::int16_t place_stone(int column, int row) {
    if (!cell_on_board(column, row) || bag_next() == NO_STONE) return 0;
    const int n = cell_neighbours(column, row);
    const int base = n == 0 ? 0 : 1 << (n - 1);
    int bonus = 0;
    if (n == 4) {
        bonus = quad_bonus(game.quad_count, base);
        ++game.quad_count;
    }
    board_put(column, row, bag_draw());
    if (n == 4) {
        animate_quad(column, row);
        fanfare_quad();
    } else {
        beep_place();
    }
    return static_cast<std::int16_t>(base + bonus);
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

// Hint hatching: a dimmed image of the next stone in every cell that takes
// it, and clearing those cells again before the board changes.
#include "game/game.h"
#include "platform/graphics.h"
#include "screens/screens.h"

void show_hints(int on) {
    if (board_screen.hints_shown == 0 && on == 0) return;
    const StoneId next = bag_next();
    if (next == NO_STONE) return;
    board_screen.hints_shown = static_cast<std::int16_t>(on);
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check(column, row) != PLACE_OK) continue;
            if (on != 0) {
                stone_draw_cell(stone_picture(next), column, row);
                cell_hatch(column, row);
            } else {
                bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
                cell_erase(column, row);
            }
        }
    }
}

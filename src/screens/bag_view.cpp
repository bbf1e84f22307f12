// The bag view: all 72 stones in draw order, those already out hatched, and
// the zoom and an arrow on the next one.
#include "game/game.h"
#include "platform/graphics.h"
#include "screens/layout.h"
#include "screens/screens.h"

void show_bag_contents() {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(0, PLAY_AREA_TOP, 639, 479);
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const char* title = "Remaining varlo:";
    bgi::outtextxy(320 - bgi::textwidth(title) / 2, 30, title);

    // Twelve to a row, one cell right of and below the board's origin.
    const StoneId next = bag_next();
    bool hatching = true;
    int next_column = -1;
    int next_row = -1;
    for (int i = 0; i < STONE_COUNT; ++i) {
        const int column = i % 12 + 1;
        const int row = i / 12 + 1;
        const StoneId id = bag_stone_at(i);
        stone_draw_cell(stone_picture(id), column, row);
        if (hatching && id == next) {
            next_column = column;
            next_row = row;
            hatching = false;
        }
        if (hatching) cell_hatch(column, row);
    }

    bgi::setcolor(bgi::WHITE);
    if (next_column >= 0) {
        cell_zoom(next_column, next_row);
        cell_arrow(next_column, next_row);
    }
}

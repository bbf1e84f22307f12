// The board screen: title, score, grid, the next-stone panel with the count
// left, the 4-way tally, the 4-way animation and the full redraw.
#include <algorithm>
#include <array>
#include <cstdio>

#include "game/game.h"
#include "game/play_state.h"
#include "platform/graphics.h"
#include "screens/layout.h"
#include "screens/screens.h"

BoardScreen board_screen{0, 0};

// Four boxes a row on a 15-pixel pitch; rows that would pass the bottom of
// the tally's own area (more 4-ways than a game can hold) are not drawn,
// so the tally never leaves marks that its own wipe does not clear.
static constexpr int TALLY_MAX = 4 * ((TALLY_BOTTOM - TALLY_Y - 10) / 15 + 1);

void draw_board_screen() {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(0, PLAY_AREA_TOP, 639, 479);

    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    bgi::outtextxy(TITLE_X, TITLE_Y, "the game of Varlo");

    bgi::setcolor(bgi::LIGHTGRAY);
    bgi::outtextxy(SCORE_X - bgi::textwidth("score: "), SCORE_Y, "score: ");

    for (int i = 0; i <= BOARD_COLUMNS; ++i) {
        const int x = BOARD_LEFT + CELL_WIDTH * i;
        bgi::line(x, BOARD_TOP, x, BOARD_BOTTOM);
    }
    for (int j = 0; j <= BOARD_ROWS; ++j) {
        const int y = BOARD_TOP + CELL_HEIGHT * j;
        bgi::line(BOARD_LEFT, y, BOARD_RIGHT, y);
    }

    // Kept on purpose: at the small font's size 6 the two lines touch a
    // little; these are the game's positions.
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::outtextxy(PANEL_X, NEXT_LABEL_Y, "Next");
    bgi::outtextxy(PANEL_X, NEXT_LABEL_SECOND_Y, "stone:");

    play_state.view_mode = VIEW_BOARD;
}

void draw_score() {
    std::array<char, 16> text{};
    bgi::setcolor(bgi::LIGHTRED);
    std::snprintf(text.data(), text.size(), "%d", board_screen.score_shown);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    // The old number's full width goes, so a shorter one leaves no digit behind.
    bgi::bar(SCORE_X, SCORE_Y, SCORE_X + bgi::textwidth(text.data()),
             SCORE_Y + bgi::textheight(text.data()));
    std::snprintf(text.data(), text.size(), "%d", game.score);
    bgi::outtextxy(SCORE_X, SCORE_Y, text.data());
    board_screen.score_shown = game.score;
}

void draw_board_stones() {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const StoneId id = game.board[row][column];
            if (id != NO_STONE) stone_draw_cell(stone_picture(id), column, row);
        }
    }
}

void draw_stones_left() {
    const int n = bag_left();
    std::array<char, 16> text{};
    if (n == 0) {
        std::snprintf(text.data(), text.size(), "no varlo");
    } else if (n == 1) {
        std::snprintf(text.data(), text.size(), "%d stone", n);
    } else {
        std::snprintf(text.data(), text.size(), "%d varlo", n);
    }
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    bgi::setcolor(bgi::WHITE);
    bgi::bar(PANEL_X, LEFT_Y, 639, LEFT_BOTTOM);
    bgi::outtextxy(PANEL_X, LEFT_Y, text.data());
    bgi::outtextxy(PANEL_X, LEFT_SECOND_Y, "left");

    if (n > 0) {
        stone_draw_at(stone_picture(bag_next()), PANEL_X, NEXT_Y);
    } else {
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
        stone_erase_at(PANEL_X, NEXT_Y);
    }
    if (settings.auto_hints != 0) show_hints(1);
}

void draw_quad_tally() {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(TALLY_X, TALLY_Y, 639, TALLY_BOTTOM);
    bgi::setcolor(bgi::WHITE);
    const int boxes = std::min<int>(game.quad_count, TALLY_MAX);
    for (int i = 0; i < boxes; ++i) {
        const int x = TALLY_X + 15 * (i % 4);
        const int y = TALLY_Y + 15 * (i / 4);
        bgi::rectangle(x, y, x + 10, y + 10);
        bgi::line(x, y, x + 10, y + 10);
        bgi::line(x, y + 10, x + 10, y);
    }
}

void animate_quad(int column, int row) {
    bgi::setcolor(bgi::WHITE);
    cell_zoom(column, row);
    draw_quad_tally();
}

void redraw_game() {
    draw_board_screen();
    draw_board_stones();
    draw_stones_left();
    draw_score();
    draw_quad_tally();
}

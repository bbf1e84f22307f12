// The board screen at its pixels: grid and labels, the score and its wipe,
// the stones-left panel, the 4-way tally, hints, the bag view and the redraw.
#include <cstdio>
#include <string>

#include "screens/layout.h"
#include "screens_fixture.h"

namespace {

// The text as the panel would draw it on black, to compare areas with.
Screen render_text(int font, int size, int colour, int x, int y, const char* text) {
    bgi::cleardevice();
    bgi::settextstyle(font, bgi::HORIZ_DIR, size);
    bgi::setcolor(colour);
    bgi::outtextxy(x, y, text);
    return screen_copy();
}

bool same_area(const Screen& a, const Screen& b, int left, int top, int right, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (a[y * 640 + x] != b[y * 640 + x]) return false;
        }
    }
    return true;
}

class BoardScreenTest : public ScreensTest {
protected:
    // A bag in id order, opened, at a given position; the screen drawn.
    void open_game() {
        bag_in_order();
        // An opening of six colours and six symbols: 0, 14, 28, 42, 56, 70.
        for (int i = 0; i < 6; ++i) std::swap(game.bag.stones[i], game.bag.stones[14 * i]);
        lay_out_game();
    }
};

}  // namespace

TEST_F(BoardScreenTest, GridAndLabels) {
    paint_pattern();
    play_state.view_mode = VIEW_BAG;
    draw_board_screen();
    EXPECT_EQ(play_state.view_mode, VIEW_BOARD);
    for (int i = 0; i <= 12; ++i) {
        const int x = BOARD_LEFT + CELL_WIDTH * i;
        EXPECT_EQ(count_colour(x, 60, x, 460, bgi::LIGHTGRAY), 401) << "column line " << i;
        EXPECT_EQ(pixel(x, 59), bgi::BLACK);
        EXPECT_EQ(pixel(x, 461), bgi::BLACK);
    }
    for (int j = 0; j <= 8; ++j) {
        const int y = BOARD_TOP + CELL_HEIGHT * j;
        EXPECT_EQ(count_colour(10, y, 550, y, bgi::LIGHTGRAY), 541) << "row line " << j;
        EXPECT_EQ(pixel(9, y), bgi::BLACK);
        EXPECT_EQ(pixel(551, y), bgi::BLACK);
    }
    // A cell's inside and the play area's edges are black.
    EXPECT_EQ(count_colour(11, 61, 54, 109, bgi::BLACK), 44 * 49);
    EXPECT_EQ(pixel(0, 479), bgi::BLACK);
    EXPECT_EQ(pixel(639, 24), bgi::BLACK);
    // The menu bar's rows are not touched.
    EXPECT_EQ(pixel(100, 23), (100 * 7 + 23 * 3 + 100 / 5) % 16);

    // The score's label ends where the score begins, at x = 520.
    EXPECT_EQ(count_colour(520, 24, 639, 56, bgi::LIGHTGRAY), 0);
    // Title, label and "Next stone:" at their pixels.
    EXPECT_TRUE(matches_reference("board_screen_empty", screen_picture(0, 24, 639, 479)));
}

TEST_F(BoardScreenTest, ScoreFallingFrom100To99LeavesNoTrace) {
    draw_board_screen();
    game.score = 100;
    draw_score();
    EXPECT_GT(count_colour(520, 24, 639, 56, bgi::LIGHTRED), 50);
    game.score = 99;
    draw_score();
    const Screen drawn = screen_copy();

    const Screen fresh = render_text(bgi::TRIPLEX_FONT, 4, bgi::LIGHTRED, 520, 24, "99");
    EXPECT_TRUE(same_area(drawn, fresh, 520, 24, 639, 59));
}

TEST_F(BoardScreenTest, StonesLeftPanel) {
    struct Case {
        int position;
        const char* text;
        bool picture;
    };
    for (const Case& c :
         {Case{6, "66 varlo", true}, Case{71, "1 stone", true}, Case{72, "no varlo", false}}) {
        SCOPED_TRACE(c.text);
        bag_in_order();
        // What was there before: a panel with another number and a picture.
        bgi::cleardevice();
        game.bag.position = 10;
        draw_stones_left();
        game.bag.position = static_cast<std::int16_t>(c.position);
        draw_stones_left();
        const Screen drawn = screen_copy();

        Screen expected = render_text(bgi::SMALL_FONT, 5, bgi::WHITE, 570, 150, c.text);
        bgi::outtextxy(570, 160, "left");
        if (c.picture) stone_draw_at(stone_picture(bag_next()), 570, 90);
        expected = screen_copy();
        EXPECT_TRUE(same_area(drawn, expected, 570, 150, 639, 170));
        EXPECT_TRUE(same_area(drawn, expected, 570, 90, 613, 138));
        if (!c.picture) {
            bgi::cleardevice();
            EXPECT_TRUE(same_area(drawn, screen_copy(), 570, 90, 613, 138)) << "picture wiped";
        }
    }
}

TEST_F(BoardScreenTest, QuadTally) {
    paint_pattern();
    game.quad_count = 0;
    draw_quad_tally();
    EXPECT_EQ(count_colour(560, 200, 639, 400, bgi::BLACK), 80 * 201);

    game.quad_count = 5;
    draw_quad_tally();
    // Four boxes on the first row, 15 pixels apart, the fifth below the first.
    for (const auto& [x, y] : {std::pair{560, 200}, std::pair{575, 200}, std::pair{590, 200},
                               std::pair{605, 200}, std::pair{560, 215}}) {
        EXPECT_EQ(pixel(x, y), bgi::WHITE) << x << ", " << y;
        EXPECT_EQ(pixel(x + 10, y + 10), bgi::WHITE);
        EXPECT_EQ(pixel(x + 5, y + 5), bgi::WHITE) << "the cross";
        EXPECT_EQ(pixel(x + 2, y + 1), bgi::BLACK);
        EXPECT_EQ(pixel(x + 11, y), bgi::BLACK);
    }
    EXPECT_EQ(pixel(575, 215), bgi::BLACK) << "no sixth box";
    EXPECT_EQ(pixel(620, 200), bgi::BLACK) << "no fifth box on the first row";
    // Each box: 40 outline pixels and 2 x 9 more for the diagonals, less the
    // centre they share.
    EXPECT_EQ(count_colour(560, 200, 639, 400, bgi::WHITE), 5 * (40 + 9 + 8));

    // More 4-ways than the area holds never draw below it.
    game.quad_count = 500;
    draw_quad_tally();
    EXPECT_EQ(pixel(560, 401), (560 * 7 + 401 * 3 + 560 / 5) % 16);
    EXPECT_EQ(pixel(560, 380), bgi::WHITE);
}

TEST_F(BoardScreenTest, HintsHatchTheLegalCellsAndClearThem) {
    open_game();
    const Screen before = screen_copy();
    EXPECT_EQ(board_screen.hints_shown, 0);
    show_hints(0);
    EXPECT_EQ(screen_copy(), before) << "nothing to clear, nothing drawn";

    show_hints(1);
    EXPECT_EQ(board_screen.hints_shown, 1);
    const int picture = stone_picture(bag_next());
    int hinted = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            const int x = cell_left(column), y = cell_top(row);
            if (cell_check(column, row) == PLACE_OK) {
                ++hinted;
                EXPECT_EQ(pixel(x, y), bgi::BLACK);
                EXPECT_EQ(pixel(x + 21, y + 21), 1 + picture % 15) << column << ", " << row;
            } else if (game.board[row][column] == NO_STONE) {
                EXPECT_EQ(count_colour(x, y, x + 43, y + 48, bgi::BLACK), 44 * 49);
            }
        }
    }
    EXPECT_GT(hinted, 0);

    show_hints(0);
    EXPECT_EQ(board_screen.hints_shown, 0);
    EXPECT_EQ(screen_copy(), before);

    // An empty bag: nothing drawn, nothing changed.
    show_hints(1);
    game.bag.position = STONE_COUNT;
    const Screen hinted_screen = screen_copy();
    show_hints(0);
    EXPECT_EQ(board_screen.hints_shown, 1);
    EXPECT_EQ(screen_copy(), hinted_screen);
}

TEST_F(BoardScreenTest, AutoHintsFollowTheNextStone) {
    open_game();
    settings.auto_hints = 1;
    draw_stones_left();
    EXPECT_EQ(board_screen.hints_shown, 1);
    settings.auto_hints = 0;
    show_hints(0);
    draw_stones_left();
    EXPECT_EQ(board_screen.hints_shown, 0);
}

TEST_F(BoardScreenTest, BagViewAfterTheOpening) {
    open_game();
    show_bag_contents();
    // The first six hatched: their even pixels black, odd-odd ones the picture.
    for (int i = 0; i < 6; ++i) {
        const int x = cell_left(i + 1), y = cell_top(1);
        EXPECT_EQ(pixel(x + 20, y + 20), bgi::BLACK) << i;
        EXPECT_EQ(pixel(x + 21, y + 21), 1 + stone_picture(game.bag.stones[i]) % 15) << i;
    }
    // The seventh, at board cell (7, 1), is plain under its arrow's tip.
    const int x7 = cell_left(7), y7 = cell_top(1);
    EXPECT_EQ(pixel(x7 + 30, y7 + 30), 1 + stone_picture(bag_next()) % 15);
    EXPECT_EQ(pixel(23 + 45 * 7, 76 + 50), bgi::WHITE) << "the arrow's tip";
    // The last stone of the bag, at (12, 6), is plain.
    EXPECT_EQ(pixel(cell_left(12) + 20, cell_top(6) + 20),
              1 + stone_picture(game.bag.stones[71]) % 15);
    EXPECT_TRUE(matches_reference("board_screen_bag_view", screen_picture(0, 24, 639, 479)));
}

TEST_F(BoardScreenTest, BagViewOfAWonGameHatchesAllAndPointsNowhere) {
    open_game();
    game.bag.position = STONE_COUNT;
    const std::int64_t start = headless::now_ms();
    show_bag_contents();
    EXPECT_EQ(headless::now_ms(), start) << "no zoom";
    for (int i = 0; i < STONE_COUNT; ++i) {
        const int x = cell_left(i % 12 + 1), y = cell_top(i / 12 + 1);
        ASSERT_EQ(pixel(x + 20, y + 20), bgi::BLACK) << i;
    }
}

TEST_F(BoardScreenTest, RedrawShowsTheWholeGame) {
    open_game();
    // A few stones anywhere, a score and two 4-ways, as a restore sets them.
    game.board[2][3] = 40;
    game.board[7][5] = 9;
    game.bag.position = 8;
    game.score = 345;
    game.quad_count = 2;
    const Screen reference = [] {
        redraw_game();
        return screen_copy();
    }();

    paint_pattern();
    redraw_game();
    // Everything below the menu bar is drawn afresh.
    const Screen again = screen_copy();
    EXPECT_TRUE(same_area(again, reference, 0, 24, 639, 479));
    EXPECT_TRUE(matches_reference("board_screen_redrawn", screen_picture(0, 24, 639, 479)));
    EXPECT_EQ(pixel(11 + 135 + 20, 161 + 20), 1 + 20 % 15);
    EXPECT_EQ(pixel(11 + 225 + 20, 411 + 20), 1 + 4 % 15);
    EXPECT_EQ(pixel(570 + 20, 90 + 20), 1 + stone_picture(bag_next()) % 15);
    EXPECT_EQ(pixel(575, 200), bgi::WHITE);
    EXPECT_EQ(pixel(590, 200), bgi::BLACK);
    EXPECT_EQ(game.score, 345);
    const Screen score = render_text(bgi::TRIPLEX_FONT, 4, bgi::LIGHTRED, 520, 24, "345");
    EXPECT_TRUE(same_area(reference, score, 520, 24, 639, 59));
}

// What the rules did, shown: the stone's picture in its cell with its cue,
// the score, and for a 4-way the zoom, the tally and the fanfare; a take-back
// erases the cell and gives back the score and the tally's box.
TEST_F(BoardScreenTest, PlacementsAndTakeBacksShowWhatTheRulesDid) {
    bag_with_a_four_way();
    lay_out_game();
    const Screen opening = screen_copy();
    const auto cell_shows = [](int column, int row, StoneId id) {
        const int x = cell_left(column), y = cell_top(row);
        return pixel(x + 20, y + 20) == 1 + stone_picture(id) % 15;
    };

    for (const auto& [column, row] : four_way_round) {
        const StoneId next = bag_next();
        EXPECT_EQ(place_stone(column, row).stone, next);
        EXPECT_TRUE(cell_shows(column, row, next)) << column << ", " << row;
    }
    ASSERT_EQ(headless::tones().size(), 4u);
    EXPECT_EQ(headless::tones()[0].hertz, 1000u);
    EXPECT_EQ(headless::tones()[0].ms, 5);
    EXPECT_EQ(pixel(560, 200), bgi::BLACK) << "no 4-way yet";
    const Screen four_placed = screen_copy();

    const std::int64_t before = headless::now_ms();
    const Placement quad = place_stone(FOUR_WAY_COLUMN, FOUR_WAY_ROW);
    EXPECT_TRUE(quad.quad);
    // 42 passes of 10 ms, then the 210 ms fanfare.
    EXPECT_EQ(headless::now_ms() - before, 420 + 210);
    const auto tones = headless::tones();
    ASSERT_EQ(tones.size(), 7u);
    EXPECT_EQ(tones[4].hertz, 1000u);
    EXPECT_EQ(tones[5].hertz, 1500u);
    EXPECT_EQ(tones[6].hertz, 2000u);
    EXPECT_TRUE(cell_shows(FOUR_WAY_COLUMN, FOUR_WAY_ROW, FOUR_WAY_STONE));
    EXPECT_EQ(pixel(560, 200), bgi::WHITE) << "the tally's first box";
    const Screen quad_placed = screen_copy();

    EXPECT_EQ(take_back_last().stone, FOUR_WAY_STONE);
    const Screen quad_taken_back = screen_copy();
    EXPECT_EQ(quad_taken_back, four_placed) << "the cell, the score and the tally as before";
    for (int i = 0; i < 4; ++i) EXPECT_NE(take_back_last().stone, NO_STONE);
    EXPECT_EQ(take_back_last().stone, NO_STONE) << "nothing to take back after the opening";
    EXPECT_EQ(screen_copy(), opening);
    EXPECT_EQ(headless::tones().size(), 7u) << "a take-back is silent";

    for (const auto& [shown, text] :
         {std::pair{&four_placed, "4"}, std::pair{&quad_placed, "22"}}) {
        const Screen score = render_text(bgi::TRIPLEX_FONT, 4, bgi::LIGHTRED, 520, 24, text);
        EXPECT_TRUE(same_area(*shown, score, 520, 24, 639, 59)) << text;
    }
}

// Drawing with stone pictures: cells anywhere, the hint hatching, the zoom
// that leaves the screen as it found it, the arrow, damaged pictures.
#include "screens/layout.h"
#include "screens_fixture.h"

using StoneDrawing = ScreensTest;

TEST_F(StoneDrawing, CellsMapToTheirPictureAreas) {
    struct Case {
        int column, row, x, y;
    };
    for (const Case& c :
         {Case{0, 0, 11, 61}, Case{11, 7, 506, 411}, Case{12, 1, 551, 111}, Case{6, 4, 281, 261}}) {
        bgi::cleardevice();
        stone_draw_cell(17, c.column, c.row);
        const int colour = 1 + 17 % 15;
        EXPECT_EQ(pixel(c.x + 20, c.y + 20), colour) << c.column << ", " << c.row;
        EXPECT_EQ(pixel(c.x, c.y), bgi::WHITE);  // the frame's corner
        EXPECT_EQ(pixel(c.x + 43, c.y + 48), bgi::WHITE);
        EXPECT_EQ(pixel(c.x - 1, c.y), bgi::BLACK);
        EXPECT_EQ(pixel(c.x + 44, c.y + 48), bgi::BLACK);
        EXPECT_EQ(count_colour(0, 0, 639, 479, bgi::BLACK), 640 * 480 - 44 * 49);
    }
}

TEST_F(StoneDrawing, EraseUsesTheCurrentFill) {
    paint_pattern();
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    cell_erase(6, 4);
    EXPECT_EQ(count_colour(281, 261, 324, 309, bgi::BLUE), 44 * 49);
    EXPECT_NE(pixel(280, 261), bgi::BLUE);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    stone_erase_at(570, 90);
    EXPECT_EQ(count_colour(570, 90, 613, 138, bgi::BLACK), 44 * 49);
}

TEST_F(StoneDrawing, HatchKeepsExactlyTheOddOddPixels) {
    paint_pattern();
    stone_draw_cell(5, 3, 2);
    const Screen before = screen_copy();
    cell_hatch(3, 2);
    const Screen after = screen_copy();
    const int x0 = cell_left(3), y0 = cell_top(2);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int dx = x - x0, dy = y - y0;
            const bool inside = dx >= 0 && dx < 44 && dy >= 0 && dy < 49;
            const std::size_t i = static_cast<std::size_t>(y) * 640 + x;
            if (inside && dx % 2 == 0) {
                ASSERT_EQ(after[i], 0) << x << ", " << y;
            } else if (inside && dy % 2 == 0) {
                ASSERT_EQ(after[i], 0) << x << ", " << y;
            } else {
                ASSERT_EQ(after[i], before[i]) << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(bgi::getcolor(), bgi::BLACK);
}

TEST_F(StoneDrawing, ZoomLeavesTheScreenAsItWas) {
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{5, 3}, std::pair{11, 7}}) {
        paint_pattern();
        const Screen before = screen_copy();
        bgi::setcolor(bgi::WHITE);
        const std::uint32_t generation = bgi::screen_generation();
        const std::int64_t start = headless::now_ms();
        cell_zoom(column, row);
        EXPECT_EQ(headless::now_ms() - start, 420) << "42 passes of 10 ms";
        EXPECT_NE(bgi::screen_generation(), generation) << "the squares were drawn";
        EXPECT_EQ(screen_copy(), before) << column << ", " << row;
    }
    // Back in copy mode: a line now simply replaces pixels.
    bgi::setcolor(bgi::YELLOW);
    bgi::line(0, 0, 5, 0);
    bgi::line(0, 0, 5, 0);
    EXPECT_EQ(pixel(3, 0), bgi::YELLOW);
}

TEST_F(StoneDrawing, ArrowPointsIntoTheCell) {
    cell_arrow(7, 1);
    const int tip_x = 23 + 45 * 7, tip_y = 76 + 50;
    EXPECT_EQ(pixel(tip_x, tip_y), bgi::WHITE);
    // Inside the arrow's body, between tip and tail.
    EXPECT_EQ(pixel(tip_x - 8, tip_y - 8), bgi::LIGHTRED);
    EXPECT_GT(count_colour(tip_x - 32, tip_y - 32, tip_x, tip_y, bgi::LIGHTRED), 150);
    EXPECT_EQ(pixel(tip_x + 2, tip_y + 2), bgi::BLACK);
    EXPECT_EQ(bgi::getcolor(), bgi::WHITE);

    // At the screen's edge only the visible part is drawn.
    bgi::cleardevice();
    cell_arrow(0, 0);
    EXPECT_EQ(pixel(23, 76), bgi::WHITE);
    EXPECT_GT(count_colour(0, 46, 23, 76, bgi::LIGHTRED), 0);
}

TEST_F(StoneDrawing, NeverLoadedAndDamagedPictures) {
    // 1182 zero bytes: a picture of one black pixel.
    stone_set.pictures[4].fill(0);
    paint_pattern();
    const Screen before = screen_copy();
    stone_draw_at(4, 100, 100);
    Screen expected = before;
    expected[100 * 640 + 100] = 0;
    EXPECT_EQ(screen_copy(), expected);

    // A header that claims far more than the record holds draws only from the
    // record's own bytes (the sanitizers watch the rest).
    auto& liar = stone_set.pictures[5];
    liar[0] = 0xFF;
    liar[1] = 0x01;
    liar[2] = 0xFF;
    liar[3] = 0x01;
    stone_draw_at(5, 0, 24);
    stone_draw_cell(5, 11, 7);

    // Pictures outside 0..35 are not drawn at all.
    const Screen now = screen_copy();
    stone_draw_at(-1, 100, 100);
    stone_draw_at(36, 100, 100);
    EXPECT_EQ(screen_copy(), now);
}

TEST_F(StoneDrawing, BothCopiesOfAPairShowOnePicture) {
    stone_draw_cell(stone_picture(34), 2, 2);
    stone_draw_cell(stone_picture(35), 3, 2);
    for (int dy = 0; dy < 49; ++dy) {
        for (int dx = 0; dx < 44; ++dx) {
            ASSERT_EQ(pixel(101 + dx, 161 + dy), pixel(146 + dx, 161 + dy));
        }
    }
    EXPECT_EQ(pixel(101 + 2 + 17, 161 + 10), bgi::WHITE) << "picture 17's stripe";
}

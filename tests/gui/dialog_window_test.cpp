// The dialog window: the screen under it comes back exactly, opening is
// refused while one is open, and window_print flows words and wraps lines.
#include <string>

#include "gui_fixture.h"

namespace {

constexpr int WX = 100, WY = 100, WW = 300, WH = 130;

class WindowTest : public GuiTest {
protected:
    static int line_step() { return bgi::textheight("H") + 3; }
    static int tw(const std::string& s) { return bgi::textwidth(s.c_str()); }
    static std::pair<int, int> cursor() { return {dialog_window.cursor_x, dialog_window.cursor_y}; }
};

TEST_F(WindowTest, ClosingPutsBackEveryPixel) {
    struct Area {
        int x, y, width, height;
    };
    // The question's window, the largest dialog, and two hanging off the screen.
    const Area areas[] = {
        {WX, WY, WW, WH}, {80, 100, 440, 270}, {500, 400, 300, 130}, {-20, -10, 200, 100}};
    for (const Area& a : areas) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y);
        paint_pattern();
        const Screen before = screen_copy();
        ASSERT_EQ(window_open(a.x, a.y, a.width, a.height), 0);
        EXPECT_EQ(window_is_open(), 1);
        window_print("Some text to dirty the panel\nand a second line.", -1, -1);
        button_add("Ok", 1, BUTTON_PUSH, a.x + 20, a.y + 30);
        EXPECT_NE(screen_copy(), before);
        ASSERT_EQ(window_close(), 0);
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_TRUE(same_screen(screen_copy(), before));
    }
}

TEST_F(WindowTest, DrawsABluePanelWithAWhiteFrame) {
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    EXPECT_EQ(pixel(WX, WY), bgi::WHITE);
    EXPECT_EQ(pixel(WX + WW, WY + WH), bgi::WHITE);
    EXPECT_EQ(pixel(WX + 1, WY + 1), bgi::BLUE);
    EXPECT_EQ(pixel(WX + WW - 1, WY + WH - 1), bgi::BLUE);
    EXPECT_EQ(pixel(WX + WW + 1, WY + WH + 1), bgi::BLACK);
    EXPECT_EQ(bgi::getcolor(), bgi::WHITE);  // text printed next is white
}

TEST_F(WindowTest, SecondOpenIsRefusedAndLeavesTheFirstAlone) {
    paint_pattern();
    const Screen before = screen_copy();
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    window_print("abc", -1, -1);
    const auto cur = cursor();
    const Screen open = screen_copy();
    EXPECT_EQ(window_open(10, 10, 50, 50), -1);
    EXPECT_TRUE(same_screen(screen_copy(), open));
    EXPECT_EQ(cursor(), cur);
    ASSERT_EQ(window_close(), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
}

TEST_F(WindowTest, RefusalsWithoutAWindow) {
    paint_pattern();
    const Screen before = screen_copy();
    EXPECT_EQ(window_close(), -1);
    EXPECT_EQ(window_print("hello", -1, -1), -1);
    // 640 x 480 would need more than 64 KB to save.
    EXPECT_EQ(window_open(0, 0, 639, 479), -1);
    EXPECT_EQ(window_open(10, 10, -5, 20), -1);
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
}

TEST_F(WindowTest, OnlyItsOwnButtonsGoWithIt) {
    const int before = button_add("Before", 7, BUTTON_PUSH, 450, 440);
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    const int inside = button_add("Ok", 1, BUTTON_PUSH, 150, 200);
    const int box = button_add(nullptr, 2, BUTTON_CHECKBOX, 120, 150);
    EXPECT_TRUE(button_table[inside].flags & BUTTON_OWNED);
    EXPECT_FALSE(button_table[before].flags & BUTTON_OWNED);
    ASSERT_EQ(window_close(), 0);
    EXPECT_TRUE(button_table[before].flags & BUTTON_IN_USE);
    EXPECT_FALSE(button_table[inside].flags & BUTTON_IN_USE);
    EXPECT_FALSE(button_table[box].flags & BUTTON_IN_USE);
    EXPECT_EQ(button_hit(455, 450), 7);
    EXPECT_EQ(button_hit(155, 210), 0);
}

// Where the cursor stands after one print into a fresh window.
struct FlowCase {
    const char* name;
    std::string text;
    int x, y;
    int want_x, want_y;  // computed from the font's metrics in the test
};

TEST_F(WindowTest, PrintFlowsFromTheCursor) {
    const int step = line_step();
    const std::string word = "word";
    const int w = tw(word);
    std::string wide = "W";
    while (tw(wide) <= WW - 5) wide += "W";
    const FlowCase cases[] = {
        {"start at the margin", "", -1, -1, 5, 3},
        {"zero means the margin", "abc", 0, 0, 5 + tw("abc"), 3},
        {"x given, y from the cursor", "Sound\n", 50, -1, 5, 3 + step},
        {"a line feed alone", "\n", -1, -1, 5, 3 + step},
        {"two words", "ab cd", -1, -1, 5 + tw("ab ") + tw("cd"), 3},
        {"exactly reaching the frame stays", word, WW - w, -1, WW, 3},
        {"one pixel more wraps", word, WW - w + 1, -1, 5 + w, 3 + step},
        {"wider than the window: its own line", wide, -1, -1, 5 + tw(wide), 3 + step},
        {"ending in whitespace", "ab ", -1, -1, 5 + tw("ab "), 3},
        {"y given", "ab", 20, 40, 20 + tw("ab"), 40},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(c.name);
        gui_reset_for_tests();
        ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
        EXPECT_EQ(window_print(c.text.c_str(), c.x, c.y), 0);
        EXPECT_EQ(cursor(), std::make_pair(c.want_x, c.want_y));
        window_close();
    }
}

TEST_F(WindowTest, CursorLivesAcrossPrints) {
    const int step = line_step();
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    window_print("Sound\n", 50, -1);
    window_print("AutoHints\n", 50, -1);
    EXPECT_EQ(cursor(), std::make_pair(5, 3 + 2 * step));
    window_print("x", -1, -1);
    EXPECT_EQ(cursor(), std::make_pair(5 + tw("x"), 3 + 2 * step));
    window_close();
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    EXPECT_EQ(cursor(), std::make_pair(5, 3));
}

// Every whitespace character ends a piece, so a line can break after it;
// any other byte, those above 127 included, belongs to the word.
TEST_F(WindowTest, WhitespaceEndsAPiece) {
    const int step = line_step();
    struct Sep {
        char c;
        bool breaks;
    };
    const Sep seps[] = {{' ', true},  {'\t', true}, {'\v', true},   {'\f', true},
                        {'\r', true}, {'-', false}, {'\xE9', false}};
    for (const Sep& s : seps) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(s.c)));
        const std::string first = std::string("aaa") + s.c;
        const std::string text = first + "bbb";
        // Start so that the first piece just fits and the whole text does not.
        const int start = WW - tw(first);
        gui_reset_for_tests();
        ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
        window_print(text.c_str(), start, -1);
        if (s.breaks) {
            EXPECT_EQ(cursor(), std::make_pair(5 + tw("bbb"), 3 + step));
        } else {
            EXPECT_EQ(cursor(), std::make_pair(5 + tw(text), 3 + step));
        }
        window_close();
    }
}

// What a print draws is the same as drawing its pieces by hand where the
// flow puts them.
TEST_F(WindowTest, WrappedTextLandsWhereTheFlowSays) {
    const int step = line_step();
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    const std::string a = "Really ", b = "quit?";
    const int start = WW - tw(a) - 1;
    window_print((a + b).c_str(), start, -1);
    const Screen printed = screen_copy();
    window_close();

    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    bgi::outtextxy(WX + start, WY + 3, a.c_str());
    bgi::outtextxy(WX + 5, WY + 3 + step, b.c_str());
    EXPECT_TRUE(same_screen(screen_copy(), printed));
}

TEST_F(WindowTest, LongRunWithoutWhitespaceIsDrawnWholeOnItsOwnLine) {
    const int step = line_step();
    const std::string run(150, 'x');
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    EXPECT_EQ(window_print(("ab " + run + " cd").c_str(), -1, -1), 0);
    const Screen printed = screen_copy();
    EXPECT_EQ(cursor(), std::make_pair(5 + tw("cd"), 3 + 2 * step));
    // Its line sticks out past the window to the screen's edge.
    EXPECT_GT(count_colour(WX + WW + 1, WY + 3 + step, 639, WY + 3 + 2 * step - 1, bgi::WHITE), 0);
    window_close();

    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    bgi::outtextxy(WX + 5, WY + 3, "ab ");
    bgi::outtextxy(WX + 5, WY + 3 + step, (run + " ").c_str());
    bgi::outtextxy(WX + 5, WY + 3 + 2 * step, "cd");
    EXPECT_TRUE(same_screen(screen_copy(), printed));
}

TEST_F(WindowTest, EmptyTextDrawsNothing) {
    ASSERT_EQ(window_open(WX, WY, WW, WH), 0);
    const Screen open = screen_copy();
    EXPECT_EQ(window_print("", 40, 30), 0);
    EXPECT_TRUE(same_screen(screen_copy(), open));
    EXPECT_EQ(cursor(), std::make_pair(40, 30));
}

}  // namespace

// Kept on purpose: lines past the window's bottom edge are drawn below it,
// over whatever lies there, and never moved up or cut off.
TEST_F(WindowTest, TextPastTheBottomEdgeIsDrawnBelowTheWindow) {
    const int step = line_step();
    ASSERT_EQ(window_open(WX, WY, WW, 2 * step), 0);
    EXPECT_EQ(window_print("one\ntwo\nthree\nfour\n", -1, -1), 0);
    EXPECT_EQ(cursor().second, 3 + 4 * step);
    EXPECT_GT(count_colour(WX + 1, WY + 2 * step + 1, WX + WW, WY + 3 + 4 * step, bgi::WHITE), 0)
        << "the third and fourth lines below the window";
    window_close();
}

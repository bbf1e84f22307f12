// Every drawing call with arguments at the ends of the int range: each is cut
// to the screen before anything is walked, so it returns at once, without an
// overflow (the sanitizer build halts on one), and draws just the part of
// the figure that lies on the screen.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "graphics_fixture.h"

namespace {

// Runs drawing calls with coordinates at or near the ends of int and judges them by the screen
// they leave. The first test walks a table: each case draws on a cleared screen, and the lit
// pixels must equal a map built from a rule for single pixels. The other two start from a noisy
// screen and compare it with a copy taken beforehand. Colour, text style and fill style are state
// shared by the calls, so each case has to set up what it depends on.
constexpr int LO = INT_MIN;
constexpr int HI = INT_MAX;

// Unlit pixels get no entry, so comparing this map with lit_pixels() finds missing pixels, extra
// pixels and wrong colours alike.
PixelMap pixels_where(const std::function<bool(int x, int y)>& lit) {
    PixelMap m;
    for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < bgi::SCREEN_WIDTH; ++x) {
            if (lit(x, y)) m[{x, y}] = bgi::WHITE;
        }
    }
    return m;
}

struct ExtremeCase {
    const char* name;
    std::function<void()> draw;
    std::function<bool(int x, int y)> lit;  // the pixels it lights in white
};

TEST_F(GraphicsTest, DrawingCallsAtTheEndsOfTheIntRangeDrawOnlyWhatIsOnTheScreen) {
    const auto nothing = [](int, int) { return false; };
    const int corners[] = {LO, LO, HI, LO, HI, HI, LO, HI};
    const int triangle[] = {LO, LO, HI, HI, LO, HI};  // below the diagonal y = x
    // LO + HI is -1, so the line from (LO, HI) to (HI, LO) keeps x + y = -1: it passes (0, -1) and
    // (-1, 0) and misses the screen by one pixel. The circle centred on row HI with radius HI -
    // 240 has its top at HI - (HI - 240) = 240.
    const std::vector<ExtremeCase> cases = {
        {"line corner to corner", [] { bgi::line(LO, LO, HI, HI); },
         [](int x, int y) { return x == y; }},
        {"the same line backwards", [] { bgi::line(HI, HI, LO, LO); },
         [](int x, int y) { return x == y; }},
        {"line across the other way, just off the screen", [] { bgi::line(LO, HI, HI, LO); },
         nothing},
        {"horizontal line through row 7", [] { bgi::line(LO, 7, HI, 7); },
         [](int, int y) { return y == 7; }},
        {"vertical line through column 9", [] { bgi::line(9, HI, 9, LO); },
         [](int x, int) { return x == 9; }},
        {"line from far away to a pixel", [] { bgi::line(LO, 100, 5, 100); },
         [](int x, int y) { return y == 100 && x <= 5; }},
        {"steep line from far below", [] { bgi::line(300, HI, 300, 20); },
         [](int x, int y) { return x == 300 && y >= 20; }},
        {"line between two far points", [] { bgi::line(LO, LO, LO, HI); }, nothing},
        {"rectangle round the whole range", [] { bgi::rectangle(LO, LO, HI, HI); }, nothing},
        {"rectangle with one side on the screen", [] { bgi::rectangle(LO, LO, 10, HI); },
         [](int x, int) { return x == 10; }},
        {"bar over the whole range", [] { bgi::bar(HI, HI, LO, LO); },
         [](int, int) { return true; }},
        {"bar beyond the right edge", [] { bgi::bar(640, LO, HI, HI); }, nothing},
        {"circle of the largest radius round the screen", [] { bgi::circle(320, 240, HI); },
         nothing},
        {"circle at the far corner", [] { bgi::circle(LO, LO, HI); }, nothing},
        {"circle far away", [] { bgi::circle(HI, HI, 5); }, nothing},
        // The rim bends by less than a pixel over the screen's width.
        {"circle whose rim runs along row 240", [] { bgi::circle(320, HI, HI - 240); },
         [](int, int y) { return y == 240; }},
        {"polygon round the whole range", [&] { bgi::drawpoly(4, corners); }, nothing},
        {"filled polygon round the whole range",
         [&] {
             // The loop below resets colour and text style but not the fill, so a case that fills
             // a polygon chooses its own.
             bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
             bgi::fillpoly(4, corners);
         },
         [](int, int) { return true; }},
        {"filled half of the range",
         [&] {
             bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
             bgi::fillpoly(3, triangle);
         },
         [](int x, int y) { return y >= x; }},
        {"outline of the half", [&] { bgi::drawpoly(3, triangle); },
         [](int x, int y) { return x == y; }},
        {"pixel at the far corner", [] { bgi::putpixel(HI, LO, bgi::WHITE); }, nothing},
        {"text far left", [] { bgi::outtextxy(LO, 100, "Varlo"); }, nothing},
        {"text far right, stroked",
         [] {
             bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 10);
             // Starting 3 short of HI, adding the text's width or height to the position would
             // pass the end of int.
             bgi::outtextxy(HI - 3, HI - 3, "Varlo");
         },
         nothing},
        {"text far up, small font",
         [] {
             bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 10);
             bgi::outtextxy(100, LO, "Varlo");
         },
         nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases change the text style, so it is put back before each one; otherwise a result
        // would depend on the order of the table.
        bgi::cleardevice();
        bgi::setcolor(bgi::WHITE);
        bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 10);
        c.draw();
        EXPECT_EQ(lit_pixels(), pixels_where(c.lit));
    }
}

TEST_F(GraphicsTest, ExclusiveOrFiguresAtTheEndsOfTheRangeUndoThemselves) {
    noisy_screen(9);
    const auto before = screen_copy();
    const int crossing[] = {LO, LO, HI, HI, HI, LO, LO, HI, LO, LO};
    bgi::setcolor(bgi::YELLOW);
    bgi::setwritemode(bgi::XOR_PUT);
    // The diagonal is drawn twice within one pass, by line and by the polygon's first edge, and
    // cancels there. The rectangle's rows 3 and 400 are drawn once a pass and need the second pass
    // to vanish.
    for (int pass = 0; pass < 2; ++pass) {
        bgi::line(LO, LO, HI, HI);
        bgi::rectangle(LO, 3, HI, 400);
        bgi::drawpoly(5, crossing);
    }
    EXPECT_TRUE(screen_copy() == before);
}

// Saved areas placed anywhere in the int range: a put draws nothing, a save
// of an area off the screen holds black, and one too large for any buffer
// writes nothing.
TEST_F(GraphicsTest, SavedAreasAtTheEndsOfTheIntRange) {
    noisy_screen(5);
    const auto before = screen_copy();
    std::vector<std::uint8_t> stone(bgi::imagesize(0, 0, 43, 48));
    bgi::getimage(0, 0, 43, 48, stone);
    for (const Pixel& at : {Pixel{LO, LO}, Pixel{HI, HI}, Pixel{LO, 0}, Pixel{0, HI},
                            Pixel{HI - 10, 10}, Pixel{LO + 5, HI - 5}}) {
        SCOPED_TRACE(::testing::Message() << "at " << at.first << "," << at.second);
        // The area was saved from (0, 0), so a plain copy landing there by mistake would change
        // nothing; the XOR and NOT puts would show it.
        for (int op : {bgi::COPY_PUT, bgi::XOR_PUT, bgi::NOT_PUT}) {
            bgi::putimage(at.first, at.second, stone, op);
        }
        EXPECT_TRUE(screen_copy() == before);

        // The comparison subtracts from HI because at.first + 43 could itself overflow. For HI -
        // 10 the right edge is held at HI, leaving 11 columns.
        const int r = at.first > HI - 43 ? HI : at.first + 43;
        const int b = at.second > HI - 48 ? HI : at.second + 48;
        // Filling with 0xAA first means a byte that getimage skips cannot pass for black.
        std::vector<std::uint8_t> saved(bgi::imagesize(at.first, at.second, r, b), 0xAA);
        bgi::getimage(at.first, at.second, r, b, saved);
        const std::size_t planes_end = saved.size();
        ASSERT_GE(planes_end, 6u);
        // The first four bytes hold the area's width and height, so the check for black starts
        // after them.
        for (std::size_t i = 4; i < planes_end; ++i) ASSERT_EQ(saved[i], 0) << "byte " << i;
    }
    EXPECT_EQ(bgi::imagesize(LO, LO, HI, HI), bgi::IMAGE_TOO_LARGE);
    std::vector<std::uint8_t> small(70000, 0xAA);
    // One row from LO to HI is 2^32 pixels wide, a count that int cannot hold; the buffer must
    // keep its 0xAA throughout.
    bgi::getimage(LO, 0, HI, 0, small);
    EXPECT_EQ(small, std::vector<std::uint8_t>(70000, 0xAA));
    EXPECT_EQ(bgi::getpixel(LO, HI), 0);
}

}  // namespace

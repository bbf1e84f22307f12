// Text in the three fonts: the line heights the screens are laid out for,
// every glyph inside its box, and characters that take no room.
#include <algorithm>
#include <string>

#include "graphics_fixture.h"
#include "platform/fonts/fonts.h"
#include "platform/graphics_internal.h"

namespace {

// Sets a font and size, measures or draws strings through bgi, and compares the numbers and lit
// pixels with what a screen layout may rely on. The measuring and drawing calls take no style and
// answer for the one set last, so settextstyle has to come before them. Pixels are read back from
// the screen with lit_pixels or screen_copy, so drawings that are to be compared need a
// cleardevice between them. used_styles and all_styles feed the loops over styles, and line_bottom
// turns a style into the lowest row its glyphs may reach.
struct Style {
    int font, size;
    const char* name;
};

// Every font and size the game's screens use, and the 8 x 8 font.
const std::vector<Style>& used_styles() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<Style> s = {
        {bgi::SMALL_FONT, 4, "small 4"},     {bgi::SMALL_FONT, 5, "small 5"},
        {bgi::SMALL_FONT, 6, "small 6"},     {bgi::TRIPLEX_FONT, 4, "triplex 4"},
        {bgi::TRIPLEX_FONT, 5, "triplex 5"}, {bgi::DEFAULT_FONT, 1, "default 1"},
        {bgi::DEFAULT_FONT, 2, "default 2"},
    };
    return s;
}

TEST_F(GraphicsTest, LineHeightsFitTheScreensLayout) {
    struct Case {
        int font, size, height;
    };
    // The heights are written out, not computed, so a change in a font's metrics fails here. Those
    // of the default font are multiples of its 8 rows: size 3 gives 24.
    const std::array<Case, 7> cases = {{
        {bgi::SMALL_FONT, 6, 15},  // settings labels stand textheight + 3 = 18 apart
        {bgi::SMALL_FONT, 5, 11},
        {bgi::SMALL_FONT, 4, 9},
        {bgi::TRIPLEX_FONT, 4, 29},  // covers the score's digits below its top room
        {bgi::TRIPLEX_FONT, 5, 32},
        {bgi::DEFAULT_FONT, 1, 8},
        {bgi::DEFAULT_FONT, 3, 24},
    }};
    for (const auto& c : cases) {
        bgi::settextstyle(c.font, bgi::HORIZ_DIR, c.size);
        EXPECT_EQ(bgi::textheight("Hg"), c.height) << c.font << " " << c.size;
        // Height belongs to the style and not to the string, so empty text is as tall as any
        // other.
        EXPECT_EQ(bgi::textheight(""), c.height);
    }
}

TEST_F(GraphicsTest, TwentyFiveLowerCaseLettersOfTriplexFourFitTheNameLine) {
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const int w = bgi::textwidth("abcdefghijklmnopqrstuvwxy");
    // For 25 letters, 420 pixels allow 16.8 each on average and 300 ask for at least 12.
    EXPECT_LE(w, 420);
    EXPECT_GE(w, 300);  // and they are not squeezed
}

TEST_F(GraphicsTest, SizesGrowWithTheSize) {
    for (int font : {bgi::DEFAULT_FONT, bgi::SMALL_FONT, bgi::TRIPLEX_FONT}) {
        // Starting at 0 makes size 1 prove that it has any extent at all. After that each size
        // must be strictly larger, so two sizes that round to the same height fail.
        int last_h = 0, last_w = 0;
        for (int size = 1; size <= 10; ++size) {
            bgi::settextstyle(font, bgi::HORIZ_DIR, size);
            EXPECT_GT(bgi::textheight("M"), last_h) << font << " " << size;
            EXPECT_GT(bgi::textwidth("Mmmm"), last_w) << font << " " << size;
            last_h = bgi::textheight("M");
            last_w = bgi::textwidth("Mmmm");
        }
    }
}

// Every size of the three fonts, not only those the screens use.
std::vector<Style> all_styles() {
    std::vector<Style> s;
    // Indexed by the font constant itself, so the names must stand in the order of the constants'
    // values.
    static const char* names[] = {"default", "triplex", "small"};
    for (int font : {bgi::DEFAULT_FONT, bgi::TRIPLEX_FONT, bgi::SMALL_FONT}) {
        for (int size = 1; size <= 10; ++size) s.push_back({font, size, names[font]});
    }
    return s;
}

// The last row a line of text at y may reach: its top room and the span of
// its glyphs (the bitmap font has neither room nor descent beyond its cell).
int line_bottom(int font, int size) {
    // Rows count from 0: a cell of 8 rows ends in row 7, one of 16 in row 15.
    if (font == bgi::DEFAULT_FONT) return bgi::textheight("X") - 1;
    const auto& spans = font == bgi::TRIPLEX_FONT ? fonts::TRIPLEX_SPAN : fonts::SIMPLEX_SPAN;
    // Sizes start at 1 and the table at 0, so size 4 reads entry 3. A size of 0 would wrap to a
    // huge index.
    return bgi::detail::text_top_room() + spans[static_cast<std::size_t>(size - 1)];
}

// Text drawn at (x, y) stays inside x .. x + textwidth - 1 and below y down
// to the descender line, and every printable character shows something.
TEST_F(GraphicsTest, EveryGlyphStaysInsideItsBox) {
    for (const auto& style : all_styles()) {
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        // line_bottom gives a last row; adding 1 makes it a number of rows, to be used like the
        // width below.
        const int h = line_bottom(style.font, style.size) + 1;
        // The space, 32, is left out because it lights no pixel and would fail the check for an
        // empty map.
        for (int ch = 33; ch < 127; ++ch) {
            const std::string s(1, static_cast<char>(ch));
            SCOPED_TRACE(std::string(style.name) + " " + std::to_string(style.size) + " '" + s +
                         "'");
            bgi::cleardevice();
            bgi::outtextxy(100, 100, s.c_str());
            const PixelMap m = lit_pixels();
            // Without this an undrawn glyph would pass, since the loop below would have nothing to
            // check.
            ASSERT_FALSE(m.empty());
            const int w = bgi::textwidth(s.c_str());
            for (const auto& [p, c] : m) {
                ASSERT_GE(p.first, 100);
                ASSERT_LE(p.first, 100 + w - 1);
                ASSERT_GE(p.second, 100);
                ASSERT_LE(p.second, 100 + h - 1);
            }
        }
    }
}

// The capitals start the font's top room below the text position, and the
// descenders reach down to the line's bottom or within a pixel of it.
TEST_F(GraphicsTest, CapitalsStartBelowTheTopRoomAndDescendersReachTheLineBottom) {
    for (const auto& style : used_styles()) {
        if (style.font == bgi::DEFAULT_FONT) continue;
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        EXPECT_GT(bgi::detail::text_top_room(), 0);
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "H");
        // Starts below the last row of the screen, so if nothing is drawn it stays at 1000 and the
        // comparison fails. The -1 for the bottom works the same way.
        int top = 1000;
        for (const auto& [p, c] : lit_pixels()) top = std::min(top, p.second);
        EXPECT_EQ(top, 100 + bgi::detail::text_top_room());
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "g");
        int bottom = -1;
        for (const auto& [p, c] : lit_pixels()) bottom = std::max(bottom, p.second);
        EXPECT_GE(bottom, 100 + line_bottom(style.font, style.size) - 1);
        EXPECT_LE(bottom, 100 + line_bottom(style.font, style.size));
    }
}

TEST_F(GraphicsTest, TextIsDrawnInTheCurrentColourOnly) {
    noisy_screen();
    const auto before = screen_copy();
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::setcolor(bgi::YELLOW);
    bgi::outtextxy(50, 50, "Quadz 4-way!");
    const auto after = screen_copy();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Glyph pixels that fall on a spot already yellow do not count as changed, so the count
        // can be lower than the number of pixels drawn.
        if (after[i] != before[i]) {
            EXPECT_EQ(after[i], bgi::YELLOW);
            ++changed;
        }
    }
    // Guards against passing because no text was drawn at all.
    EXPECT_GT(changed, 50);
}

TEST_F(GraphicsTest, CharactersBelowTheSpaceTakeNoRoomAndDrawNothing) {
    for (const auto& style : used_styles()) {
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        EXPECT_EQ(bgi::textwidth("\t\n\r\x01\x1f"), 0);
        EXPECT_EQ(bgi::textwidth("a\tb\n"), bgi::textwidth("ab"));
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "\t\n\r\x01\x1f");
        EXPECT_TRUE(lit_pixels().empty());
        // The check above expects a blank screen, so no cleardevice is needed before this drawing.
        bgi::outtextxy(100, 100, "a\tb");
        const PixelMap with_tab = lit_pixels();
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "ab");
        EXPECT_EQ(lit_pixels(), with_tab);
    }
}

TEST_F(GraphicsTest, CharactersAboveTildeShowAsQuestionMarks) {
    for (const auto& style : used_styles()) {
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        // Bytes from 0x80 up are negative where char is signed, and a plain comparison with the
        // space would then take them for control characters of no width.
        EXPECT_EQ(bgi::textwidth("\x7f\x80\xe9\xff"), bgi::textwidth("????"));
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "\xe9");
        const PixelMap high = lit_pixels();
        bgi::cleardevice();
        bgi::outtextxy(100, 100, "?");
        EXPECT_EQ(lit_pixels(), high);
    }
}

TEST_F(GraphicsTest, WidthsAddUpAlongALine) {
    for (const auto& style : used_styles()) {
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        const std::string line = "Thank you for playing Varlo.";
        int sum = 0;
        for (char c : line) sum += bgi::textwidth(std::string(1, c).c_str());
        // Widths rounded one by one need not add up to that of the whole line. The allowance is
        // half a pixel per character plus one, 15 for these 28 characters.
        EXPECT_NEAR(bgi::textwidth(line.c_str()), sum, static_cast<int>(line.size()) / 2 + 1);
        EXPECT_EQ(bgi::textwidth(""), 0);
        EXPECT_GT(bgi::textwidth(" "), 0);
    }
}

TEST_F(GraphicsTest, DefaultFontIsEightByEightTimesTheSize) {
    bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 1);
    EXPECT_EQ(bgi::textwidth("Varlo"), 40);
    bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 2);
    EXPECT_EQ(bgi::textwidth("Varlo"), 80);
    EXPECT_EQ(bgi::textheight("Varlo"), 16);
    // Size 2 is size 1 with every pixel doubled.
    bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 1);
    bgi::outtextxy(10, 10, "A@");
    const PixelMap small = lit_pixels();
    bgi::cleardevice();
    bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 2);
    // The position is doubled along with the size, so doubling screen coordinates maps one drawing
    // onto the other: a pixel at (12, 13) becomes the block from (24, 26) to (25, 27).
    bgi::outtextxy(20, 20, "A@");
    PixelMap want;
    for (const auto& [p, c] : small) {
        for (int dy = 0; dy < 2; ++dy) {
            for (int dx = 0; dx < 2; ++dx) want[{2 * p.first + dx, 2 * p.second + dy}] = c;
        }
    }
    // Equal maps mean the same positions and colours, so a surplus pixel fails as well as a
    // missing one.
    EXPECT_EQ(lit_pixels(), want);
}

TEST_F(GraphicsTest, SizeOutsideOneToTenIsKeptInRange) {
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 10);
    const int ten = bgi::textheight("H");
    // 99 must act as 10, and 0 further down as 1. Heights grow strictly with the size, so a value
    // held at the wrong end would show.
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 99);
    EXPECT_EQ(bgi::textheight("H"), ten);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 1);
    const int one = bgi::textheight("H");
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 0);
    EXPECT_EQ(bgi::textheight("H"), one);
}

}  // namespace

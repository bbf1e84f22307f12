// Every font and size the game uses, character by character: a sheet of all
// printable characters compared with its reference PNG (VARLO_UPDATE_GOLDEN=1
// rewrites them), no two characters drawn alike, look-alikes apart by more
// than one stray pixel, and i and j (and !) with their dots apart.
#include <set>
#include <string>

#include "graphics_fixture.h"
#include "platform/graphics_internal.h"
#include "support/reference_screen.h"

namespace {

struct Style {
    int font, size;
    const char* name;
};

const Style used_styles[] = {
    {bgi::SMALL_FONT, 4, "small_4"},     {bgi::SMALL_FONT, 5, "small_5"},
    {bgi::SMALL_FONT, 6, "small_6"},     {bgi::TRIPLEX_FONT, 4, "triplex_4"},
    {bgi::TRIPLEX_FONT, 5, "triplex_5"}, {bgi::DEFAULT_FONT, 1, "default_1"},
};

using Ink = std::set<Pixel>;  // relative to the text position

Ink ink_of(char ch) {
    bgi::cleardevice();
    const char text[2] = {ch, '\0'};
    bgi::outtextxy(100, 100, text);
    Ink ink;
    for (const auto& [p, c] : lit_pixels()) ink.insert({p.first - 100, p.second - 100});
    return ink;
}

int differences(const Ink& a, const Ink& b) {
    int n = 0;
    for (const Pixel& p : a) n += !b.count(p);
    for (const Pixel& p : b) n += !a.count(p);
    return n;
}

// The piece of ink (touching by side or corner) that holds start.
Ink piece_of(const Ink& ink, Pixel start) {
    Ink piece{start};
    std::vector<Pixel> todo{start};
    while (!todo.empty()) {
        const Pixel p = todo.back();
        todo.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const Pixel q{p.first + dx, p.second + dy};
                if (ink.count(q) && piece.insert(q).second) todo.push_back(q);
            }
        }
    }
    return piece;
}

// The ink falls into a dot and a stroke with at least one empty row between
// them: the dot on top (i, j) or at the bottom (!).
bool dot_stands_apart(const Ink& ink, bool dot_on_top) {
    if (ink.empty()) return false;
    Pixel end = *ink.begin();  // the topmost (or bottommost) pixel
    for (const Pixel& p : ink) {
        if (dot_on_top ? p.second < end.second : p.second > end.second) end = p;
    }
    const Ink dot = piece_of(ink, end);
    Ink rest;
    for (const Pixel& p : ink) {
        if (!dot.count(p)) rest.insert(p);
    }
    if (rest.empty() || piece_of(rest, *rest.begin()) != rest) return false;
    for (const Pixel& d : dot) {
        for (const Pixel& r : rest) {
            if (dot_on_top ? d.second >= r.second - 1 : d.second <= r.second + 1) return false;
        }
    }
    return true;
}

// The printable characters in rows of up to 16, in white on black, each in a
// cell as wide as the widest character, at 1x.
Picture sheet(const Style& style) {
    bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
    int cell_w = 0;
    for (int ch = 32; ch < 127; ++ch) {
        const char text[2] = {static_cast<char>(ch), '\0'};
        cell_w = std::max(cell_w, bgi::textwidth(text));
    }
    cell_w += 4;
    const int cell_h = bgi::detail::text_top_room() + bgi::textheight("X") + 8;
    const int columns = std::min(16, (bgi::SCREEN_WIDTH - 4) / cell_w);
    const int rows = (95 + columns - 1) / columns;
    bgi::cleardevice();
    bgi::setcolor(bgi::WHITE);
    for (int ch = 32; ch < 127; ++ch) {
        const int i = ch - 32;
        const char text[2] = {static_cast<char>(ch), '\0'};
        bgi::outtextxy(2 + (i % columns) * cell_w, 2 + (i / columns) * cell_h, text);
    }
    return screen_picture(0, 0, columns * cell_w + 3, rows * cell_h + 3);
}

TEST_F(GraphicsTest, EachFontSheetMatchesItsReference) {
    for (const Style& style : used_styles) {
        SCOPED_TRACE(style.name);
        EXPECT_TRUE(matches_reference(std::string("font_") + style.name, sheet(style)));
    }
}

TEST_F(GraphicsTest, NoTwoCharactersLookAlike) {
    // The characters a reader mixes up first must differ by more than one
    // stray pixel.
    const char* const look_alikes[] = {"il1!", "eacos", "nh", "vw", "rt", "0O", "ij"};
    for (const Style& style : used_styles) {
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        std::vector<Ink> inks;
        for (int ch = 33; ch < 127; ++ch) inks.push_back(ink_of(static_cast<char>(ch)));
        for (std::size_t a = 0; a < inks.size(); ++a) {
            for (std::size_t b = a + 1; b < inks.size(); ++b) {
                EXPECT_NE(inks[a], inks[b]) << "'" << static_cast<char>(33 + a) << "' and '"
                                            << static_cast<char>(33 + b) << "' are drawn alike";
            }
        }
        for (const char* group : look_alikes) {
            for (const char* a = group; *a; ++a) {
                for (const char* b = a + 1; *b; ++b) {
                    EXPECT_GE(differences(ink_of(*a), ink_of(*b)), 2)
                        << "'" << *a << "' and '" << *b << "' differ by a single pixel";
                }
            }
        }
    }
}

TEST_F(GraphicsTest, IAndJKeepTheirDots) {
    for (const Style& style : used_styles) {
        SCOPED_TRACE(style.name);
        bgi::settextstyle(style.font, bgi::HORIZ_DIR, style.size);
        EXPECT_TRUE(dot_stands_apart(ink_of('i'), true)) << "i";
        EXPECT_TRUE(dot_stands_apart(ink_of('j'), true)) << "j";
        EXPECT_TRUE(dot_stands_apart(ink_of('!'), false)) << "!";
    }
}

}  // namespace

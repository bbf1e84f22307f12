// Text: the 8 x 8 bitmap font and the two stroked fonts, drawn and measured
// in the current font, size and colour. The text position is its top-left;
// a stroked font's capitals start its top room below it.
#include <algorithm>
#include <array>
#include <cstddef>

#include "platform/fonts/fonts.h"
#include "platform/graphics_internal.h"

namespace bgi {
namespace {

constexpr int UNIT_DIV = fonts::LINE_UNITS * fonts::SUBUNITS;

// The columns a text may light: the whole screen for outtextxy, fewer for
// outtextxy_within.
struct Columns {
    long long left, right;
    bool has(long long x) const { return x >= left && x <= right; }
};

// Characters below the space take no room and draw nothing; those above the
// tilde show as a question mark.
constexpr int NO_GLYPH = -1;
int glyph_index(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < fonts::FIRST_CHAR) return NO_GLYPH;
    if (c >= fonts::FIRST_CHAR + fonts::GLYPH_COUNT) return '?' - fonts::FIRST_CHAR;
    return c - fonts::FIRST_CHAR;
}

const fonts::StrokeFont* stroke_font() {
    switch (graphics.font) {
        case TRIPLEX_FONT:
            return &fonts::triplex;
        case SMALL_FONT:
            return &fonts::simplex;
        default:
            return nullptr;
    }
}

int stroke_span() {
    const int i = graphics.text_size - 1;
    return graphics.font == TRIPLEX_FONT ? fonts::TRIPLEX_SPAN[i] : fonts::SIMPLEX_SPAN[i];
}

int stroke_top() {
    const int i = graphics.text_size - 1;
    return graphics.font == TRIPLEX_FONT ? fonts::TRIPLEX_TOP[i] : fonts::SIMPLEX_TOP[i];
}

// The small font's pixel glyphs at the current size, if it has them.
const fonts::PixelFont* pixel_font() {
    if (graphics.font != SMALL_FONT) return nullptr;
    for (const auto& f : fonts::simplex_pixels) {
        if (f.size == graphics.text_size) return &f;
    }
    return nullptr;
}

// Rounded pixel distance of a length in subunits at the current scale.
long long scaled(long long subunits, int span) {
    return (subunits * span + UNIT_DIV / 2) / UNIT_DIV;
}

void draw_bitmap_text(int x, int y, const char* text, std::uint8_t colour, Columns columns) {
    const int s = graphics.text_size;
    long long pen = x;
    for (const char* p = text; *p; ++p) {
        const int g = glyph_index(*p);
        if (g == NO_GLYPH) continue;
        const auto& rows = fonts::bitmap8[g];
        for (int r = 0; r < 8; ++r) {
            for (int bit = 0; bit < 8; ++bit) {
                if (!(rows[r] & (0x80 >> bit))) continue;
                const long long px = std::max(pen + bit * s, columns.left);
                const long long px_end = std::min(pen + bit * s + s - 1, columns.right);
                if (px > px_end) continue;
                for (int dy = 0; dy < s; ++dy) {
                    detail::span(px, px_end, static_cast<long long>(y) + r * s + dy, colour,
                                 COPY_PUT);
                }
            }
        }
        pen += 8 * s;
    }
}

// Each glyph starts at its rounded pen position and is no wider than its
// advance rounded down, so it stays inside the text's width.
void draw_pixel_text(int x, int y, const char* text, std::uint8_t colour,
                     const fonts::PixelFont& font, Columns columns) {
    const int span = stroke_span();
    const long long top = static_cast<long long>(y) + stroke_top() - font.cap_row;
    long long pen = 0;  // subunits from x
    for (const char* p = text; *p; ++p) {
        const int g = glyph_index(*p);
        if (g == NO_GLYPH) continue;
        const fonts::PixelGlyph& glyph = font.glyphs[g];
        const long long left = x + scaled(pen, span);
        for (int r = 0; r < font.rows; ++r) {
            const unsigned bits = glyph.rows[r];
            for (int c = 0; c < glyph.width; ++c) {
                if ((bits & (1u << c)) && columns.has(left + c)) {
                    detail::plot(left + c, top + r, colour, COPY_PUT);
                }
            }
        }
        pen += static_cast<long long>(fonts::simplex.glyphs[g].advance) * fonts::SUBUNITS;
    }
}

// Each glyph keeps to its own cell of whole pixels, from its rounded start
// to one before the next glyph's, so nothing of it spills into its
// neighbour or past the text's width.
void draw_stroke_text(int x, int y, const char* text, std::uint8_t colour,
                      const fonts::StrokeFont& font, Columns columns) {
    const int span = stroke_span();
    const long long top = static_cast<long long>(y) + stroke_top();  // y may be near INT_MAX
    long long pen = 0;                                               // subunits from x
    for (const char* p = text; *p; ++p) {
        const int g = glyph_index(*p);
        if (g == NO_GLYPH) continue;
        const fonts::StrokeGlyph& glyph = font.glyphs[g];
        const long long advance = static_cast<long long>(glyph.advance) * fonts::SUBUNITS;
        const long long start = scaled(pen, span);
        const long long end = scaled(pen + advance, span);
        const long long cell = end - 1 > start ? end - 1 - start : 0;
        const std::int16_t* pt = font.points + 2 * glyph.first;
        bool pen_down = false;
        long long last_x = 0, last_y = 0;
        for (int i = 0; i < glyph.count; ++i, pt += 2) {
            if (pt[0] == fonts::PEN_UP) {
                pen_down = false;
                continue;
            }
            const long long px =
                x + start + (advance > 0 ? (2 * pt[0] * cell + advance) / (2 * advance) : 0);
            const long long py = top + scaled(pt[1], span);
            if (pen_down) {
                detail::line_pixels(last_x, last_y, px, py, [&](long long lx, long long ly) {
                    if (columns.has(lx)) detail::plot(lx, ly, colour, COPY_PUT);
                });
            }
            last_x = px;
            last_y = py;
            pen_down = true;
        }
        pen += advance;
    }
}

void draw_text(int x, int y, const char* text, Columns columns) {
    detail::touch();
    if (text == nullptr) return;
    const auto colour = static_cast<std::uint8_t>(graphics.colour);
    if (const fonts::PixelFont* pixels = pixel_font()) {
        draw_pixel_text(x, y, text, colour, *pixels, columns);
    } else if (const fonts::StrokeFont* font = stroke_font()) {
        draw_stroke_text(x, y, text, colour, *font, columns);
    } else {
        draw_bitmap_text(x, y, text, colour, columns);
    }
}

}  // namespace

void outtextxy(int x, int y, const char* text) {
    draw_text(x, y, text, {0, SCREEN_WIDTH - 1});
}

void outtextxy_within(int x, int y, const char* text, int left, int right) {
    draw_text(x, y, text, {std::max(left, 0), std::min(right, SCREEN_WIDTH - 1)});
}

int textwidth(const char* text) {
    if (text == nullptr) return 0;
    const fonts::StrokeFont* font = stroke_font();
    long long units = 0;
    for (const char* p = text; *p; ++p) {
        const int g = glyph_index(*p);
        if (g == NO_GLYPH) continue;
        units += font ? font->glyphs[g].advance : 8;
    }
    if (!font) return static_cast<int>(units * graphics.text_size);
    return static_cast<int>(scaled(units * fonts::SUBUNITS, stroke_span()));
}

int textheight(const char* /*the same for every text*/) {
    if (!stroke_font()) return 8 * graphics.text_size;
    if (graphics.font == TRIPLEX_FONT) return fonts::TRIPLEX_HEIGHT[graphics.text_size - 1];
    return stroke_span() + 1;
}

int textdepth() {
    if (!stroke_font()) return 8 * graphics.text_size;
    return stroke_top() + stroke_span() + 1;
}

namespace detail {

int text_top_room() {
    return stroke_font() ? stroke_top() : 0;
}

}  // namespace detail

}  // namespace bgi

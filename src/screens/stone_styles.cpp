// The styles of the bundled stone sets, drawn with the game's own graphics
// verbs: six symbols of different shape, a tile with a visible edge; a
// whole set taken from the screen picture by picture, and the sets as the
// files the game draws itself.
#include "screens/stone_styles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/program.h"

namespace stone_styles {

namespace {

// The cosine and sine of a whole number of degrees whose remainder by 90 is
// a multiple of 15 or of 18 (the corners of the disc and of the star), from
// their exact values: square roots, which every machine computes alike,
// where a sine function would bring its tables into the browser's download.
std::array<double, 2> unit_point(int degrees) {
    degrees = (degrees % 360 + 360) % 360;
    const double r2 = std::sqrt(2.0), r3 = std::sqrt(3.0), r5 = std::sqrt(5.0);
    const double r6 = std::sqrt(6.0);
    double c = 1, s = 0;  // of the angle within its quadrant
    switch (degrees % 90) {
        case 15:
            c = (r6 + r2) / 4, s = (r6 - r2) / 4;
            break;
        case 18:
            c = std::sqrt(10 + 2 * r5) / 4, s = (r5 - 1) / 4;
            break;
        case 30:
            c = r3 / 2, s = 0.5;
            break;
        case 36:
            c = (1 + r5) / 4, s = std::sqrt(10 - 2 * r5) / 4;
            break;
        case 45:
            c = r2 / 2, s = r2 / 2;
            break;
        case 54:
            c = std::sqrt(10 - 2 * r5) / 4, s = (1 + r5) / 4;
            break;
        case 60:
            c = 0.5, s = r3 / 2;
            break;
        case 72:
            c = (r5 - 1) / 4, s = std::sqrt(10 + 2 * r5) / 4;
            break;
        case 75:
            c = (r6 - r2) / 4, s = (r6 + r2) / 4;
            break;
        default:
            break;  // 0
    }
    switch (degrees / 90) {
        case 1:
            return {-s, c};
        case 2:
            return {-c, -s};
        case 3:
            return {s, -c};
        default:
            return {c, s};
    }
}

// A closed outline around (cx, cy) for symbol 0..5, scaled to radius r:
// disc, square, triangle, diamond, cross, star.
std::vector<int> symbol_outline(int symbol, double cx, double cy, double r) {
    std::vector<std::array<double, 2>> p;
    switch (symbol) {
        case 0:
            for (int i = 0; i < 24; ++i) {
                const auto [c, s] = unit_point(15 * i);
                p.push_back({r * c, r * s});
            }
            break;
        case 1: {
            const double h = r * 0.82;
            p = {{{-h, -h}}, {{h, -h}}, {{h, h}}, {{-h, h}}};
            break;
        }
        case 2:
            p = {{{0, -r * 1.05}}, {{r * 1.05, r * 0.8}}, {{-r * 1.05, r * 0.8}}};
            break;
        case 3:
            p = {{{0, -r * 1.15}}, {{r * 0.9, 0}}, {{0, r * 1.15}}, {{-r * 0.9, 0}}};
            break;
        case 4: {
            const double a = r * 0.36, b = r * 1.0;
            p = {{{-a, -b}}, {{a, -b}}, {{a, -a}}, {{b, -a}}, {{b, a}},   {{a, a}},
                 {{a, b}},   {{-a, b}}, {{-a, a}}, {{-b, a}}, {{-b, -a}}, {{-a, -a}}};
            break;
        }
        default:
            for (int i = 0; i < 10; ++i) {
                const auto [c, s] = unit_point(-90 + 36 * i);
                const double k = i % 2 == 0 ? r * 1.15 : r * 0.47;
                p.push_back({k * c, k * s + r * 0.1});
            }
            break;
    }
    std::vector<int> points;
    for (const auto& [dx, dy] : p) {
        points.push_back(static_cast<int>(std::lround(cx + dx)));
        points.push_back(static_cast<int>(std::lround(cy + dy)));
    }
    points.push_back(points[0]);
    points.push_back(points[1]);
    return points;
}

void fill_symbol(int symbol, double cx, double cy, double r, int fill, int outline) {
    const std::vector<int> points = symbol_outline(symbol, cx, cy, r);
    bgi::setfillstyle(bgi::SOLID_FILL, fill);
    bgi::setcolor(outline);
    bgi::fillpoly(static_cast<int>(points.size() / 2), points.data());
}

// A tile body with cut corners, one pixel in from the picture's edge, so the
// board's black shows around it.
void tile_body(int x, int y, int face) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLACK);
    bgi::bar(x, y, x + TILE_W - 1, y + TILE_H - 1);
    bgi::setfillstyle(bgi::SOLID_FILL, face);
    bgi::bar(x + 3, y + 1, x + TILE_W - 4, y + TILE_H - 2);
    bgi::bar(x + 1, y + 3, x + TILE_W - 2, y + TILE_H - 4);
    bgi::bar(x + 2, y + 2, x + TILE_W - 3, y + TILE_H - 3);
}

// The tile's rim: top and left in one colour, bottom and right in another,
// following the cut corners.
void tile_rim(int x, int y, int light, int dark) {
    const int r = x + TILE_W - 2, b = y + TILE_H - 2;
    bgi::setcolor(light);
    bgi::line(x + 3, y + 1, r - 2, y + 1);
    bgi::line(x + 1, y + 3, x + 1, b - 2);
    bgi::line(x + 2, y + 2, x + 2, y + 2);
    bgi::setcolor(dark);
    bgi::line(x + 3, b, r - 2, b);
    bgi::line(r, y + 3, r, b - 2);
    bgi::line(r - 1, b - 1, r - 1, b - 1);
    bgi::line(r - 1, y + 2, r - 1, y + 2);
    bgi::line(x + 2, b - 1, x + 2, b - 1);
}

// The pattern that marks colour 0..5 at (dx, dy) of the tile: stripes
// across, dots, a grid, stripes aslant, stripes down and a checkerboard.
// Colours that look alike to some eye (red and blue in grey, yellow and
// green without red or green cones, green and cyan without blue ones) get
// patterns that cover different pixels.
bool pattern_mark(int colour, int dx, int dy) {
    switch (colour) {
        case 0:
            return dy % 4 < 2;
        case 1:
            return dx % 5 < 2 && dy % 5 < 2;
        case 2:
            return dx % 4 == 0 || dy % 4 == 0;
        case 3:
            return (dx + dy) % 6 < 2;
        case 4:
            return dx % 4 < 2;
        default:
            return (dx / 3 + dy / 3) % 2 == 0;
    }
}

// The width of the plain band between the symbol and the pattern.
constexpr int HALO = 3;

// The glossy tile without its gloss: the face in the stone's colour, the
// rim, and a second, inner shade on the lower right that makes it stand up.
void raised_tile(int x, int y, int colour) {
    tile_body(x, y, LIGHT[colour]);
    tile_rim(x, y, bgi::WHITE, DARK[colour]);
    bgi::setcolor(DARK[colour]);
    bgi::line(x + 4, y + TILE_H - 3, x + TILE_W - 4, y + TILE_H - 3);
    bgi::line(x + TILE_W - 3, y + 4, x + TILE_W - 3, y + TILE_H - 3);
}

// The black symbol with its shadow in the colour's dark shade.
void shadowed_symbol(int x, int y, int colour, int symbol) {
    const double cx = x + 21.5, cy = y + 24.5;
    fill_symbol(symbol, cx + 1.5, cy + 1.5, 12.5, DARK[colour], DARK[colour]);
    fill_symbol(symbol, cx, cy, 12.5, bgi::BLACK, bgi::BLACK);
}

}  // namespace

void draw_glossy(int x, int y, int colour, int symbol) {
    raised_tile(x, y, colour);
    // The gloss: a short highlight in the upper left.
    bgi::setcolor(bgi::WHITE);
    bgi::line(x + 4, y + 4, x + 11, y + 4);
    bgi::line(x + 4, y + 5, x + 4, y + 11);
    bgi::putpixel(x + 5, y + 5, bgi::WHITE);
    shadowed_symbol(x, y, colour, symbol);
}

void draw_numbered(int x, int y, int colour, int symbol) {
    tile_body(x, y, bgi::DARKGRAY);
    tile_rim(x, y, LIGHT[colour], LIGHT[colour]);
    bgi::setcolor(LIGHT[colour]);
    bgi::rectangle(x + 3, y + 3, x + TILE_W - 4, y + TILE_H - 4);

    // The numeral, made bold by drawing its strokes three times side by side.
    const char text[2] = {static_cast<char>('1' + symbol), '\0'};
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 5);
    const int w = bgi::textwidth(text);
    const int tx = x + (TILE_W - w) / 2 - 1;
    const int ty = y + 7;
    bgi::setcolor(LIGHT[colour]);
    for (int dx = 0; dx < 3; ++dx) {
        bgi::outtextxy(tx + dx, ty, text);
        bgi::outtextxy(tx + dx, ty + 1, text);
    }
}

void draw_contrast(int x, int y, int colour, int symbol) {
    tile_body(x, y, bgi::BLACK);
    tile_rim(x, y, bgi::WHITE, bgi::WHITE);
    bgi::setcolor(bgi::WHITE);
    bgi::rectangle(x + 2, y + 2, x + TILE_W - 3, y + TILE_H - 3);

    const double cx = x + 21.5, cy = y + 24.5;
    fill_symbol(symbol, cx, cy, 15.5, bgi::WHITE, bgi::WHITE);  // a white rim around the symbol
    fill_symbol(symbol, cx, cy, 13.5, LIGHT[colour], LIGHT[colour]);
}

void draw_patterned(int x, int y, int colour, int symbol) {
    raised_tile(x, y, colour);
    for (int dy = 4; dy <= TILE_H - 5; ++dy) {
        for (int dx = 4; dx <= TILE_W - 5; ++dx) {
            if (pattern_mark(colour, dx, dy)) bgi::putpixel(x + dx, y + dy, bgi::BLACK);
        }
    }
    // A clear band of the stone's colour around the symbol keeps its outline
    // as sharp as on a plain face.
    const double cx = x + 21.5, cy = y + 24.5;
    for (int ox = -HALO; ox <= HALO + 2; ++ox) {
        for (int oy = -HALO; oy <= HALO + 2; ++oy) {
            // The symbol and its shadow grown by HALO pixels in every direction.
            const int nx = ox < 0 ? ox : std::max(0, ox - 2),
                      ny = oy < 0 ? oy : std::max(0, oy - 2);
            if (nx * nx + ny * ny <= HALO * HALO)
                fill_symbol(symbol, cx + ox, cy + oy, 12.5, LIGHT[colour], LIGHT[colour]);
        }
    }
    shadowed_symbol(x, y, colour, symbol);
}

// Pictures are drawn away from the screen's edges, then taken with getimage
// in exactly the layout that the game's putimage reads. The numerals are
// triplex, which a program that has not started its graphics yet has still
// to register.
std::vector<std::uint8_t> draw_set(const Style& style) {
    constexpr int DRAW_X = 300;
    constexpr int DRAW_Y = 200;
    bgi::registerbgifont(bgi::triplex_font);
    std::vector<std::uint8_t> records(SET_FILE_BYTES, 0);
    for (int k = 0; k < STONE_PICTURES; ++k) {
        bgi::cleardevice();
        style.draw(DRAW_X, DRAW_Y, k / 6, k % 6);
        bgi::getimage(DRAW_X, DRAW_Y, DRAW_X + TILE_W - 1, DRAW_Y + TILE_H - 1,
                      std::span<std::uint8_t>(records).subspan(
                          static_cast<std::size_t>(k) * PICTURE_BYTES, PICTURE_BYTES));
    }
    bgi::cleardevice();
    return records;
}

}  // namespace stone_styles

namespace dos {

std::string drawn_file_name(int index) {
    if (index < 0 || index >= static_cast<int>(stone_styles::STYLES.size())) return "";
    return std::string(stone_styles::STYLES[static_cast<std::size_t>(index)].name) + ".set";
}

std::vector<std::uint8_t> draw_file(int index) {
    return stone_styles::draw_set(stone_styles::STYLES.at(static_cast<std::size_t>(index)));
}

}  // namespace dos

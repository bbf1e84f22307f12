// Every drawing done with a stone picture or over a cell: the picture in a
// cell or at a point, erasing, the hint hatching, the 4-way zoom, the arrow.
#include <array>
#include <span>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/layout.h"
#include "screens/screens.h"

// putimage is handed exactly the picture's own record, so nothing is ever
// drawn from bytes outside it, whatever its header claims.
void stone_draw_at(int picture, int x, int y) {
    if (picture < 0 || picture >= STONE_PICTURES) return;
    const auto& record = stone_set.pictures[picture];
    bgi::putimage(x, y, std::span<const std::uint8_t>(record), bgi::COPY_PUT);
}

void stone_draw_cell(int picture, int column, int row) {
    stone_draw_at(picture, cell_left(column), cell_top(row));
}

void stone_erase_at(int x, int y) {
    bgi::bar(x, y, x + PICTURE_WIDTH - 1, y + PICTURE_HEIGHT - 1);
}

void cell_erase(int column, int row) {
    stone_erase_at(cell_left(column), cell_top(row));
}

void cell_hatch(int column, int row) {
    const int x0 = cell_left(column);
    const int y0 = cell_top(row);
    bgi::setcolor(bgi::BLACK);
    for (int y = y0; y <= y0 + PICTURE_HEIGHT - 1; y += 2) bgi::line(x0, y, x0 + 43, y);
    for (int x = x0; x <= x0 + PICTURE_WIDTH - 2; x += 2) bgi::line(x, y0, x, y0 + 48);
}

// A band of up to eight squares 3 pixels apart moves out from the centre:
// each square is removed by drawing it again eight passes later, so the
// screen is exactly as before when the 42 passes are done.
void cell_zoom(int column, int row) {
    const int cx = cell_left(column) + 23;
    const int cy = cell_top(row) + 25;
    bgi::setwritemode(bgi::XOR_PUT);
    for (int s = 0; s - 24 <= 100; s += 3) {
        if (s < 100) bgi::rectangle(cx - s, cy - s, cx + s, cy + s);
        if (s >= 24) {
            const int t = s - 24;
            bgi::rectangle(cx - t, cy - t, cx + t, cy + t);
        }
        dos::delay(10);
    }
    bgi::setwritemode(bgi::COPY_PUT);
}

// Offsets from the anchor, closed; the tip is the first point.
static constexpr std::array<int, 16> arrow_outline{
    -10, -10, -15, -30, -18, -20, -32, -40, -40, -32, -20, -18, -30, -15, -10, -10,
};

void cell_arrow(int column, int row) {
    const int ax = cell_left(column) + 22;
    const int ay = cell_top(row) + 25;
    std::array<int, 16> points{};
    for (std::size_t i = 0; i < points.size(); i += 2) {
        points[i] = ax + arrow_outline[i];
        points[i + 1] = ay + arrow_outline[i + 1];
    }
    bgi::setcolor(bgi::WHITE);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTRED);
    bgi::fillpoly(8, points.data());
    bgi::drawpoly(8, points.data());
}

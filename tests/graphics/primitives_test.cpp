// The drawing primitives pixel by pixel: exact small shapes, clipping at
// every edge, exclusive-or drawing, fills and the game's arrow.
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "graphics_fixture.h"

namespace {

// One row of the table below: a drawing call and the complete set of pixels it must light, in any
// order, since they are compared as a map.
struct ShapeCase {
    const char* name;
    std::function<void()> draw;
    std::vector<Pixel> expected;  // all drawn in colour 15
};

// The line from (0, 0) to (3, 1) shows the rounding: the exact heights at x = 1 and x = 2 are 1/3
// and 2/3, which go to rows 0 and 1. The backwards row expects the same pixels, so the choice must
// not depend on the starting end.
TEST_F(GraphicsTest, SmallShapesHaveExactlyTheirPixels) {
    const std::vector<ShapeCase> cases = {
        {"one-point line", [] { bgi::line(5, 5, 5, 5); }, {{5, 5}}},
        {"shallow line", [] { bgi::line(0, 0, 3, 1); }, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"same line backwards", [] { bgi::line(3, 1, 0, 0); }, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"vertical line", [] { bgi::line(2, 6, 2, 3); }, {{2, 3}, {2, 4}, {2, 5}, {2, 6}}},
        {"horizontal line", [] { bgi::line(4, 2, 1, 2); }, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
        {"diagonal", [] { bgi::line(1, 1, 3, 3); }, {{1, 1}, {2, 2}, {3, 3}}},
        {"one-pixel rectangle", [] { bgi::rectangle(2, 2, 2, 2); }, {{2, 2}}},
        {"flat rectangle", [] { bgi::rectangle(1, 1, 3, 1); }, {{1, 1}, {2, 1}, {3, 1}}},
        {"rectangle",
         [] { bgi::rectangle(1, 1, 3, 3); },
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {"rectangle given bottom-right first",
         [] { bgi::rectangle(3, 3, 1, 1); },
         {{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}},
        {"bar", [] { bgi::bar(1, 1, 2, 3); }, {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}},
        {"one-pixel bar", [] { bgi::bar(7, 8, 7, 8); }, {{7, 8}}},
        {"circle of radius 0", [] { bgi::circle(10, 10, 0); }, {{10, 10}}},
        {"circle of radius 1",
         [] { bgi::circle(10, 10, 1); },
         {{9, 10}, {11, 10}, {10, 9}, {10, 11}}},
        {"circle of radius 2",
         [] { bgi::circle(10, 10, 2); },
         {{8, 10},
          {12, 10},
          {10, 8},
          {10, 12},
          {8, 9},
          {8, 11},
          {12, 9},
          {12, 11},
          {9, 8},
          {11, 8},
          {9, 12},
          {11, 12}}},
        {"negative radius draws nothing", [] { bgi::circle(10, 10, -1); }, {}},
        {"polyline",
         [] {
             const int pts[] = {1, 1, 3, 1, 3, 3};
             bgi::drawpoly(3, pts);
         },
         {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}}},
        {"single-point polygon",
         [] {
             const int pts[] = {4, 4};
             bgi::drawpoly(1, pts);
         },
         {{4, 4}}},
        {"pixel", [] { bgi::putpixel(639, 479, 15); }, {{639, 479}}},
        {"pixel off screen", [] { bgi::putpixel(640, 0, 15); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bgi::cleardevice();
        bgi::setcolor(bgi::WHITE);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
        c.draw();
        // The whole screen is compared, so a stray pixel fails as surely as a missing one, and an
        // empty list demands that nothing is lit.
        PixelMap want;
        for (const auto& p : c.expected) want[p] = 15;
        EXPECT_EQ(lit_pixels(), want);
    }
}

TEST_F(GraphicsTest, CirclesStayOnTheirRadiusAndAreClosed) {
    // Even the largest radius fits: 240 - 200 = 40 and 240 + 200 = 440 both lie on the screen, so
    // no gap found below can come from clipping.
    for (int r : {3, 7, 10, 25, 99, 200}) {
        SCOPED_TRACE(r);
        bgi::cleardevice();
        bgi::circle(320, 240, r);
        const PixelMap m = lit_pixels();
        ASSERT_FALSE(m.empty());
        for (const auto& [p, colour] : m) {
            const double d = std::hypot(p.first - 320, p.second - 240);
            EXPECT_LT(std::abs(d - r), 0.75) << p.first << "," << p.second;
            // In a closed curve each pixel touches at least two others, counting diagonals. A
            // pixel beside a gap would have one or none.
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx || dy) && m.count({p.first + dx, p.second + dy})) ++neighbours;
                }
            }
            EXPECT_GE(neighbours, 2) << "gap at " << p.first << "," << p.second;
        }
        for (const Pixel& extreme :
             {Pixel{320 + r, 240}, Pixel{320 - r, 240}, Pixel{320, 240 + r}, Pixel{320, 240 - r}}) {
            EXPECT_TRUE(m.count(extreme));
        }
    }
}

// The screen lies inside the first circle and crosses the second's rim.
TEST_F(GraphicsTest, HugeCirclesShowOnlyTheArcOnTheScreen) {
    // The screen corners are 400 pixels from (320, 240), far inside a radius of 1000, so no part
    // of the rim is visible.
    bgi::circle(320, 240, 1000);
    EXPECT_TRUE(lit_pixels().empty());
    // The rim meets row 240 at x = -100000 + 100100 = 100. Over the 240 rows above or below, it
    // bends by only about 240 * 240 / (2 * 100100) = 0.29 pixels, so it crosses the screen almost
    // as a vertical line with at least one pixel in each of the 480 rows.
    bgi::circle(-100000, 240, 100100);
    const PixelMap arc = lit_pixels();
    EXPECT_GE(arc.size(), 480u);
    for (const auto& [p, c] : arc) {
        const double d = std::hypot(p.first + 100000.0, p.second - 240.0);
        EXPECT_LT(std::abs(d - 100100), 0.75) << p.first << "," << p.second;
    }
    EXPECT_TRUE(arc.count({100, 240}));
}

TEST_F(GraphicsTest, LinesEndExactlyAtTheirEndPoints) {
    const std::array<std::array<int, 4>, 6> lines = {{
        {10, 10, 200, 37},
        {10, 10, 37, 200},
        {300, 200, 13, 150},
        {300, 200, 290, 3},
        {0, 479, 639, 0},
        {50, 60, 51, 400},
    }};
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::PrintToString(l));
        bgi::cleardevice();
        bgi::line(l[0], l[1], l[2], l[3]);
        const PixelMap m = lit_pixels();
        EXPECT_TRUE(m.count({l[0], l[1]}));
        EXPECT_TRUE(m.count({l[2], l[3]}));
        // A line takes one pixel per step along its longer axis, both ends included. The first
        // line spans 190 columns and 27 rows, so it must have 191 pixels; more would mean doubled
        // steps, fewer would mean gaps.
        const int steps = std::max(std::abs(l[2] - l[0]), std::abs(l[3] - l[1]));
        EXPECT_EQ(static_cast<int>(m.size()), steps + 1);
        // Together with the pixel count, this box check rules out a line that runs past an end
        // point.
        for (const auto& [p, c] : m) {
            EXPECT_GE(p.first, std::min(l[0], l[2]));
            EXPECT_LE(p.first, std::max(l[0], l[2]));
            EXPECT_GE(p.second, std::min(l[1], l[3]));
            EXPECT_LE(p.second, std::max(l[1], l[3]));
        }
    }
}

// Every line between two points of a 5 x 5 grid (625 of them), and long
// lines that cross the screen's edges: drawn from either end they light the
// same pixels, so an exclusive-or line drawn one way and then the other
// leaves the screen as it was.
TEST_F(GraphicsTest, LinesLightTheSamePixelsInBothDirections) {
    std::vector<std::array<int, 4>> lines;
    // An index from 0 to 24 stands for a grid point, with the column in a % 5 and the row in a /
    // 5: 7 becomes (102, 101). The pairs with a equal to b are one-point lines.
    for (int a = 0; a < 25; ++a) {
        for (int b = 0; b < 25; ++b)
            lines.push_back({100 + a % 5, 100 + a / 5, 100 + b % 5, 100 + b / 5});
    }
    std::mt19937 gen(17);
    // The range goes well past the screen on all four sides, so the pixels chosen must not change
    // when a line is clipped, whichever end it starts from.
    std::uniform_int_distribution<int> coord(-900, 1500);
    for (int i = 0; i < 200; ++i) lines.push_back({coord(gen), coord(gen), coord(gen), coord(gen)});

    noisy_screen(4);
    const auto before = screen_copy();
    bgi::setcolor(bgi::WHITE);
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::PrintToString(l));
        bgi::setwritemode(bgi::XOR_PUT);
        bgi::line(l[0], l[1], l[2], l[3]);
        bgi::line(l[2], l[3], l[0], l[1]);
        // The screen is not redrawn between lines, so anything left behind would upset the later
        // comparisons too. ASSERT stops at the first line at fault.
        ASSERT_TRUE(screen_copy() == before) << "an exclusive-or line left pixels behind";
    }
    // In copy mode a second drawing would simply cover the first and hide a difference, so each
    // direction gets a cleared screen of its own.
    bgi::setwritemode(bgi::COPY_PUT);
    for (const auto& l : lines) {
        SCOPED_TRACE(::testing::PrintToString(l));
        bgi::cleardevice();
        bgi::line(l[0], l[1], l[2], l[3]);
        const PixelMap forward = lit_pixels();
        bgi::cleardevice();
        bgi::line(l[2], l[3], l[0], l[1]);
        ASSERT_EQ(lit_pixels(), forward);
    }
}

// The circle as a walk round its first octant, one row at a time: of x and
// x - 1 it keeps x while the midpoint between them lies inside the circle.
PixelMap midpoint_circle(int cx, int cy, int r) {
    PixelMap m;
    // err is the circle equation at the midpoint (r - 1/2, 1), which gives 5/4 - r, with the 1/4
    // dropped. Since err stays a whole number, the dropped quarter cannot change which side of
    // zero it falls on.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
        // One octant is mirrored into eight. Mirror images coincide where y is 0 or x equals y,
        // and the map merges them.
        for (const Pixel& p : {Pixel{x, y}, Pixel{y, x}, Pixel{-y, x}, Pixel{-x, y}, Pixel{-x, -y},
                               Pixel{-y, -x}, Pixel{y, -x}, Pixel{x, -y}}) {
            const int px = cx + p.first, py = cy + p.second;
            // Clipping is done pixel by pixel after the walk has chosen them, so a cut circle is
            // by construction a part of the whole one.
            if (px >= 0 && px < 640 && py >= 0 && py < 480) m[{px, py}] = 15;
        }
        ++y;
        // The updates use the y already advanced. For r = 3, err starts at -2; y becomes 1, x
        // stays 3 and err becomes 1; then y becomes 2, x drops to 2 and err becomes 2. The walk
        // gives (3, 0), (3, 1) and (2, 2), then stops as x falls below y.
        if (err < 0) {
            err += 2 * y + 1;
        } else {
            --x;
            err += 2 * (y - x) + 1;
        }
    }
    return m;
}

// Every radius up to 300, whole and cut by each edge of the screen.
TEST_F(GraphicsTest, CirclesHaveTheMidpointWalksPixels) {
    bgi::setcolor(bgi::WHITE);
    for (int r = 0; r <= 300; ++r) {
        // The second centre puts the left edge across the circle, the third the right and bottom
        // edges, and the fourth leaves just the lowest rows, down to y = 3, showing at the top.
        // The last is cut at the bottom, and at the right once the radius reaches 40. The centred
        // circle is itself cut from radius 240, where 240 + 240 is one row too far.
        for (const Pixel& c : {Pixel{320, 240}, Pixel{-r / 2, 100}, Pixel{640 + r / 3, 479},
                               Pixel{200, -r + 3}, Pixel{600, 480 + r / 2}}) {
            SCOPED_TRACE(::testing::Message()
                         << "radius " << r << " at " << c.first << "," << c.second);
            bgi::cleardevice();
            bgi::circle(c.first, c.second, r);
            ASSERT_EQ(lit_pixels(), midpoint_circle(c.first, c.second, r));
        }
    }
}

// Eight x, y pairs relative to an anchor point. The last repeats the first, so drawpoly closes the
// outline, and the distance check below relies on that too. All offsets lie between -40 and -10,
// so the figure sits up and left of its anchor.
constexpr std::array<int, 16> ARROW_OUTLINE = {-10, -10, -15, -30, -18, -20, -32, -40,
                                               -40, -32, -20, -18, -30, -15, -10, -10};

// Moves the outline to an anchor: for (300, 200) the tip lands on (290, 190). The array is
// returned by value, so a caller must keep it in a variable while drawing from its data().
std::array<int, 16> arrow_at(int ax, int ay) {
    std::array<int, 16> pts{};
    for (int i = 0; i < 16; i += 2) {
        pts[i] = ax + ARROW_OUTLINE[i];
        pts[i + 1] = ay + ARROW_OUTLINE[i + 1];
    }
    return pts;
}

// The game's cell arrow: light red inside, white outline.
void draw_arrow(int ax, int ay) {
    const auto pts = arrow_at(ax, ay);
    bgi::setcolor(bgi::WHITE);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTRED);
    // The outline comes after the fill so that the edge pixels end up white. The 8 counts points,
    // not the 16 numbers. The colour and fill style stay changed after the call.
    bgi::fillpoly(8, pts.data());
    bgi::drawpoly(8, pts.data());
}

// The offset lets the same figure be drawn again elsewhere for the clipping test. The exclusive-or
// tables further down ignore it and draw in a fixed place.
struct Figure {
    const char* name;
    std::function<void(int dx, int dy)> draw;
};

const std::vector<Figure>& figures() {
    // Built on the first call and shared afterwards. Entries that need a fill or text style set it
    // themselves, but the line, rectangle, circle and text entries rely on the caller for the
    // drawing colour.
    static const std::vector<Figure> f = {
        {"line", [](int dx, int dy) { bgi::line(100 + dx, 100 + dy, 160 + dx, 130 + dy); }},
        {"steep line", [](int dx, int dy) { bgi::line(110 + dx, 170 + dy, 100 + dx, 100 + dy); }},
        {"rectangle",
         [](int dx, int dy) { bgi::rectangle(100 + dx, 100 + dy, 150 + dx, 140 + dy); }},
        {"bar",
         [](int dx, int dy) {
             bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTBLUE);
             bgi::bar(100 + dx, 100 + dy, 150 + dx, 140 + dy);
         }},
        {"circle", [](int dx, int dy) { bgi::circle(130 + dx, 130 + dy, 25); }},
        {"arrow", [](int dx, int dy) { draw_arrow(150 + dx, 150 + dy); }},
        {"text",
         [](int dx, int dy) {
             bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
             bgi::outtextxy(100 + dx, 100 + dy, "Clip me, Ogg!");
         }},
        {"bitmap text",
         [](int dx, int dy) {
             bgi::settextstyle(bgi::DEFAULT_FONT, bgi::HORIZ_DIR, 2);
             bgi::outtextxy(100 + dx, 100 + dy, "Clip @");
         }},
    };
    return f;
}

// Whatever part of a figure lies on the screen is drawn exactly as if the
// screen went on for ever.
TEST_F(GraphicsTest, FiguresAreClippedAtEveryEdge) {
    // Unmoved, the figures start near (100, 100). The line spans x 100 to 160, so -130 moves it to
    // -30 to 30 and 520 to 620 to 680, across the left and right edges. The shifts of -2000 and
    // 40000 take everything off the screen, where the expected map is empty.
    const std::array<Pixel, 9> shifts = {{{-130, 0},
                                          {520, 0},
                                          {0, -130},
                                          {0, 350},
                                          {-130, -130},
                                          {520, 350},
                                          {-2000, 0},
                                          {0, 40000},
                                          {-100, 360}}};
    for (const auto& f : figures()) {
        bgi::cleardevice();
        bgi::setcolor(bgi::WHITE);
        f.draw(0, 0);
        const PixelMap whole = lit_pixels();
        // If nothing were drawn here, the shifted maps would be empty as well and the comparisons
        // below would prove nothing.
        ASSERT_FALSE(whole.empty()) << f.name;
        for (const auto& [dx, dy] : shifts) {
            SCOPED_TRACE(std::string(f.name) + " moved by " + std::to_string(dx) + "," +
                         std::to_string(dy));
            bgi::cleardevice();
            bgi::setcolor(bgi::WHITE);
            f.draw(dx, dy);
            EXPECT_EQ(lit_pixels(), shifted_and_clipped(whole, dx, dy));
        }
    }
}

TEST_F(GraphicsTest, ArrowIsFilledInsideAndOutlinedInWhite) {
    const int ax = 300, ay = 200;
    draw_arrow(ax, ay);
    const auto pts = arrow_at(ax, ay);
    // Distance from a point to the outline, and whether it lies inside.
    auto inside = [&](double x, double y) {
        // Counts the edges that a ray to the right of the point crosses; an odd number means
        // inside. An edge must have its ends on different sides of row y, which skips level edges
        // and so avoids dividing by zero. The same test skips the zero-length edge between the
        // repeated first and last points.
        bool in = false;
        for (int i = 0, j = 14; i < 16; j = i, i += 2) {
            const double xi = pts[i], yi = pts[i + 1], xj = pts[j], yj = pts[j + 1];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    auto distance = [&](double x, double y) {
        double best = 1e9;
        // The eight points give seven edges. Clamping t to 0..1 measures to the nearer end when
        // the foot of the perpendicular falls outside the edge.
        for (int i = 0; i < 14; i += 2) {
            const double x1 = pts[i], y1 = pts[i + 1], x2 = pts[i + 2], y2 = pts[i + 3];
            const double len2 = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
            double t = len2 > 0 ? ((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(x - (x1 + t * (x2 - x1)), y - (y1 + t * (y2 - y1))));
        }
        return best;
    };
    int red = 0;
    // The scan goes five pixels beyond the arrow's box on each side, so black surroundings are
    // checked as well as the inside.
    for (int y = ay - 45; y <= ay - 5; ++y) {
        for (int x = ax - 45; x <= ax - 5; ++x) {
            const int c = bgi::getpixel(x, y);
            const double d = distance(x, y);
            // A pixel this close to an edge is the one nearest it along the
            // line's minor axis, so the outline must have it.
            if (d < 0.35) {
                // Pixels between 0.35 and 1.0 from an edge are not judged, because there the
                // rounding of the line decides between outline and background or fill.
                EXPECT_EQ(c, bgi::WHITE) << x << "," << y;
            } else if (d > 1.0) {
                EXPECT_EQ(c, inside(x, y) ? bgi::LIGHTRED : bgi::BLACK) << x << "," << y;
            }
            red += c == bgi::LIGHTRED;
        }
    }
    // The colour check above covers just the pixels more than 1 away from an edge; this count
    // makes sure that the fill has a real area.
    EXPECT_GT(red, 150);
    EXPECT_EQ(bgi::getpixel(ax - 10, ay - 10), bgi::WHITE);  // the tip
    // Nothing outside the arrow's box.
    for (const auto& [p, c] : lit_pixels()) {
        EXPECT_TRUE(p.first >= ax - 40 && p.first <= ax - 10 && p.second >= ay - 40 &&
                    p.second <= ay - 10);
    }
}

// The arrow of a cell in column 0 reaches past the left edge of the screen.
TEST_F(GraphicsTest, ArrowAtColumnZeroIsCutAtTheScreenEdge) {
    // A whole copy is drawn first, 100 right and 50 down of the real place, to serve as the model.
    // At the real place the arrow covers x from -7 to 23.
    draw_arrow(133, 136);
    const PixelMap whole = lit_pixels();
    bgi::cleardevice();
    draw_arrow(33, 86);  // cell (0, 0)
    EXPECT_EQ(lit_pixels(), shifted_and_clipped(whole, -100, -50));
    // This pixel is at offset (-33, -36), inside the shaft. It must be red: cutting the polygon at
    // the screen edge must not add a white side along column 0.
    EXPECT_EQ(bgi::getpixel(0, 50), bgi::LIGHTRED);
}

TEST_F(GraphicsTest, ExclusiveOrFiguresDrawnTwiceLeaveNoTrace) {
    const std::vector<Figure> xor_figures = {
        {"line", [](int, int) { bgi::line(10, 20, 300, 100); }},
        {"rectangle", [](int, int) { bgi::rectangle(100, 100, 200, 150); }},
        {"zoom square off the top",
         [](int, int) { bgi::rectangle(34 - 99, 86 - 99, 34 + 99, 86 + 99); }},
        {"one-pixel rectangle", [](int, int) { bgi::rectangle(5, 5, 5, 5); }},
        {"arrow outline",
         [](int, int) {
             const auto pts = arrow_at(300, 300);
             bgi::drawpoly(8, pts.data());
         }},
        {"open polyline",
         [](int, int) {
             const int pts[] = {10, 10, 50, 10, 50, 60, 20, 30};
             bgi::drawpoly(4, pts);
         }},
    };
    // Exclusive-or with white flips all four colour bits, so a background of mixed colours shows
    // whether every one of them comes back.
    noisy_screen();
    const auto before = screen_copy();
    bgi::setcolor(bgi::WHITE);
    bgi::setwritemode(bgi::XOR_PUT);
    for (const auto& f : xor_figures) {
        SCOPED_TRACE(f.name);
        f.draw(0, 0);
        // Without this check, a figure that draws nothing, or toggles its pixels an even number of
        // times in one call, would pass.
        EXPECT_NE(screen_copy(), before);
        f.draw(0, 0);
        EXPECT_EQ(screen_copy(), before);
    }
}

// Drawn once on black, an exclusive-or outline looks like the copied one:
// no corner or joint is toggled twice.
TEST_F(GraphicsTest, ExclusiveOrOutlineTouchesEachPixelOnce) {
    // These shapes have pixels shared by two sides: corners, the meeting point of a closed
    // polyline, and the sides that coincide in a flat or thin rectangle. A shared pixel toggled
    // twice would be black again.
    const std::vector<Figure> outlines = {
        {"rectangle", [](int, int) { bgi::rectangle(100, 100, 200, 150); }},
        {"flat rectangle", [](int, int) { bgi::rectangle(100, 100, 200, 100); }},
        {"thin rectangle", [](int, int) { bgi::rectangle(100, 100, 100, 150); }},
        {"closed square",
         [](int, int) {
             const int pts[] = {10, 10, 50, 10, 50, 50, 10, 50, 10, 10};
             bgi::drawpoly(5, pts);
         }},
        {"arrow outline",
         [](int, int) {
             const auto pts = arrow_at(300, 300);
             bgi::drawpoly(8, pts.data());
         }},
    };
    for (const auto& f : outlines) {
        SCOPED_TRACE(f.name);
        bgi::cleardevice();
        // The round before left exclusive-or mode on, so copy mode must be chosen again for the
        // model drawing. On black both modes should give the same colour, since 0 ^ 15 = 15.
        bgi::setwritemode(bgi::COPY_PUT);
        f.draw(0, 0);
        const PixelMap copied = lit_pixels();
        bgi::cleardevice();
        bgi::setwritemode(bgi::XOR_PUT);
        f.draw(0, 0);
        EXPECT_EQ(lit_pixels(), copied);
    }
}

TEST_F(GraphicsTest, BarCopiesEvenInExclusiveOrModeAndEmptyFillIsBlack) {
    noisy_screen();
    bgi::setwritemode(bgi::XOR_PUT);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(10, 10, 20, 20);
    // The yellow must have no effect: an empty fill paints the background colour, 0.
    bgi::setfillstyle(bgi::EMPTY_FILL, bgi::YELLOW);
    bgi::bar(30, 10, 40, 20);
    for (int y = 10; y <= 20; ++y) {
        for (int x = 10; x <= 20; ++x) EXPECT_EQ(bgi::getpixel(x, y), bgi::BLUE);
        for (int x = 30; x <= 40; ++x) EXPECT_EQ(bgi::getpixel(x, y), bgi::BLACK);
    }
}

TEST_F(GraphicsTest, GetpixelOffScreenIsBlack) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
    bgi::bar(0, 0, 639, 479);
    // With the whole screen white, a 0 can come only from the range check. Taken as a plain
    // offset, (640, 0) would be the first pixel of row 1 and read as 15.
    for (const Pixel& p : {Pixel{-1, 0}, Pixel{640, 0}, Pixel{0, -1}, Pixel{0, 480}}) {
        EXPECT_EQ(bgi::getpixel(p.first, p.second), 0);
    }
    EXPECT_EQ(bgi::getpixel(639, 479), bgi::WHITE);
}

}  // namespace

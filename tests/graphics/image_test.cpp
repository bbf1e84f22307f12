// Saved screen areas in the planar layout of the stone pictures: sizes,
// exact round trips, hand-made pictures, put modes, clipping, and records
// whose bytes do not match their header.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "graphics_fixture.h"

namespace {

// A planar record built by hand: colour_at(x, y) for every pixel.
template <typename F>
std::vector<std::uint8_t> planar(int w, int h, F colour_at) {
    const int bpp = (w + 7) / 8;
    std::vector<std::uint8_t> rec(4 + 4 * bpp * h + 2, 0);
    rec[0] = static_cast<std::uint8_t>((w - 1) & 0xFF);
    rec[1] = static_cast<std::uint8_t>((w - 1) >> 8);
    rec[2] = static_cast<std::uint8_t>((h - 1) & 0xFF);
    rec[3] = static_cast<std::uint8_t>((h - 1) >> 8);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int c = colour_at(x, y);
            for (int plane = 3; plane >= 0; --plane) {
                if (c & (1 << plane)) {
                    rec[4 + y * 4 * bpp + (3 - plane) * bpp + x / 8] |=
                        static_cast<std::uint8_t>(0x80 >> (x % 8));
                }
            }
        }
    }
    return rec;
}

int stone_colour(int x, int y) {
    return (x + 3 * y) % 16;
}

TEST_F(GraphicsTest, ImageSizes) {
    struct Case {
        int l, t, r, b;
        unsigned size;
    };
    const std::array<Case, 9> cases = {{
        {0, 0, 43, 48, 1182},     // a stone picture
        {11, 61, 54, 109, 1182},  // the same at cell (0, 0)
        {0, 0, 0, 0, 10},         // one pixel
        {0, 0, 7, 0, 10},         // eight pixels still fit one byte
        {0, 0, 8, 0, 14},         // nine need two
        {0, 0, 15, 8190, 65534},  // the largest below 64 KB
        {0, 0, 15, 8191, bgi::IMAGE_TOO_LARGE},
        {0, 0, 639, 479, bgi::IMAGE_TOO_LARGE},
        {43, 48, 0, 0, 1182},  // corners either way round
    }};
    for (const auto& c : cases) {
        EXPECT_EQ(bgi::imagesize(c.l, c.t, c.r, c.b), c.size)
            << c.l << "," << c.t << "," << c.r << "," << c.b;
    }
}

TEST_F(GraphicsTest, HandMadePictureDrawsEveryPixelInItsColour) {
    const auto rec = planar(44, 49, stone_colour);
    ASSERT_EQ(rec.size(), 1182u);
    bgi::putimage(11, 61, rec, bgi::COPY_PUT);
    for (int y = 0; y < 49; ++y) {
        for (int x = 0; x < 44; ++x) {
            ASSERT_EQ(bgi::getpixel(11 + x, 61 + y), stone_colour(x, y)) << x << "," << y;
        }
    }
    // Nothing around it: the padding bits of the last byte are not drawn.
    const PixelMap lit = lit_pixels();
    for (const auto& [p, c] : lit) {
        EXPECT_TRUE(p.first >= 11 && p.first <= 54 && p.second >= 61 && p.second <= 109);
    }
    // getimage gives back the very bytes (the slack is 0 in both).
    std::vector<std::uint8_t> back(1182, 0xAA);
    bgi::getimage(11, 61, 54, 109, back);
    EXPECT_EQ(back, rec);
}

TEST_F(GraphicsTest, PaddingBitsAreNeverDrawn) {
    auto rec = planar(44, 49, stone_colour);
    for (int y = 0; y < 49; ++y) {
        for (int plane = 0; plane < 4; ++plane) rec[4 + y * 24 + plane * 6 + 5] |= 0x0F;
    }
    bgi::putimage(100, 100, rec, bgi::COPY_PUT);
    for (int y = 100; y < 149; ++y) {
        for (int x = 144; x < 152; ++x) EXPECT_EQ(bgi::getpixel(x, y), 0);
    }
}

TEST_F(GraphicsTest, AllZeroRecordIsOneBlackPixel) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
    bgi::bar(0, 0, 639, 479);
    const std::vector<std::uint8_t> zero(1182, 0);
    bgi::putimage(100, 100, zero, bgi::COPY_PUT);
    int black = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) black += bgi::getpixel(x, y) == 0;
    }
    EXPECT_EQ(black, 1);
    EXPECT_EQ(bgi::getpixel(100, 100), 0);
}

TEST_F(GraphicsTest, GetimageThenPutimageRestoresTheScreenExactly) {
    struct Area {
        int l, t, r, b;
    };
    const std::array<Area, 7> areas = {{
        {100, 56, 540, 326},   // a dialog window, 441 x 271
        {0, 0, 7, 0},          // one byte wide
        {3, 5, 3, 5},          // one pixel
        {13, 1, 70, 33},       // starts mid-byte, odd width
        {600, 400, 639, 479},  // bottom-right corner of the screen
        {0, 0, 639, 100},      // full width
        {8, 8, 15, 200},       // byte aligned
    }};
    noisy_screen(7);
    const auto before = screen_copy();
    for (const auto& a : areas) {
        SCOPED_TRACE(std::to_string(a.l) + "," + std::to_string(a.t));
        std::vector<std::uint8_t> saved(bgi::imagesize(a.l, a.t, a.r, a.b));
        bgi::getimage(a.l, a.t, a.r, a.b, saved);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
        bgi::bar(a.l, a.t, a.r, a.b);
        bgi::putimage(a.l, a.t, saved, bgi::COPY_PUT);
        EXPECT_EQ(screen_copy(), before);
    }
}

TEST_F(GraphicsTest, GetimageReadsOffScreenPixelsAsBlack) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::WHITE);
    bgi::bar(0, 0, 639, 479);
    std::vector<std::uint8_t> saved(bgi::imagesize(-4, -4, 3, 3));
    bgi::getimage(-4, -4, 3, 3, saved);
    bgi::cleardevice();
    bgi::putimage(10, 10, saved, bgi::COPY_PUT);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(bgi::getpixel(10 + x, 10 + y), (x >= 4 && y >= 4) ? 15 : 0) << x << "," << y;
        }
    }
}

// Areas partly or wholly off each edge of the screen: every byte of the
// record is written (off-screen pixels as 0) and nothing past it.
TEST_F(GraphicsTest, GetimageOffTheScreenFillsTheWholeRecord) {
    struct Area {
        const char* name;
        int l, t, r, b;
    };
    const std::array<Area, 14> areas = {{
        {"partly off the left", -20, 100, 43, 148},
        {"wholly off the left", -300, 100, -1, 148},
        {"partly off the right", 600, 100, 700, 148},
        {"just past the right", 640, 100, 683, 148},
        {"32 pixels past the right", 672, 100, 715, 148},
        {"far past the right", 5000, 100, 5100, 110},
        {"partly off the top", 100, -30, 143, 18},
        {"wholly off the top", 100, -100, 143, -1},
        {"partly off the bottom", 100, 450, 143, 498},
        {"wholly off the bottom", 100, 480, 143, 528},
        {"off every edge", -50, -50, 700, 530},
        {"past the right and below", 630, 470, 701, 490},
        {"a byte wide, past the right", 639, 0, 646, 3},
        {"far off both ways", -70000, -70000, -69950, -69950},
    }};
    noisy_screen(11);
    const auto screen = screen_copy();
    auto at = [&](long long x, long long y) {
        return (x >= 0 && x < 640 && y >= 0 && y < 480) ? screen[y * 640 + x] : 0;
    };
    for (const auto& a : areas) {
        SCOPED_TRACE(a.name);
        const int w = a.r - a.l + 1, h = a.b - a.t + 1;
        const auto want = planar(w, h, [&](int x, int y) { return at(a.l + x, a.t + y); });
        std::vector<std::uint8_t> saved(want.size() + 16, 0xAA);
        bgi::getimage(a.l, a.t, a.r, a.b, saved);
        EXPECT_TRUE(std::equal(want.begin(), want.end(), saved.begin())) << "the record";
        EXPECT_EQ(std::vector<std::uint8_t>(
                      saved.begin() + static_cast<std::ptrdiff_t>(want.size()), saved.end()),
                  std::vector<std::uint8_t>(16, 0xAA))
            << "past the record";
    }
}

TEST_F(GraphicsTest, GetimageIntoTooSmallBufferWritesNothing) {
    noisy_screen();
    std::vector<std::uint8_t> buffer(1181, 0xAA);
    bgi::getimage(0, 0, 43, 48, buffer);
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(1181, 0xAA));
}

TEST_F(GraphicsTest, PutModesCombineWithTheScreen) {
    // Picture pixel (s, d) has colour s and lands on a screen pixel of colour d.
    const auto rec = planar(16, 16, [](int x, int) { return x; });
    struct Case {
        int op;
        int (*want)(int s, int d);
    };
    const std::array<Case, 5> cases = {{
        {bgi::COPY_PUT, [](int s, int) { return s; }},
        {bgi::XOR_PUT, [](int s, int d) { return s ^ d; }},
        {bgi::OR_PUT, [](int s, int d) { return s | d; }},
        {bgi::AND_PUT, [](int s, int d) { return s & d; }},
        {bgi::NOT_PUT, [](int s, int) { return ~s & 15; }},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        // At x 200 the rows are byte aligned, at x 203 they are not.
        for (int x0 : {200, 203}) {
            for (int d = 0; d < 16; ++d) {
                for (int s = 0; s < 16; ++s) bgi::putpixel(x0 + s, 100 + d, d);
            }
            bgi::putimage(x0, 100, rec, c.op);
            for (int d = 0; d < 16; ++d) {
                for (int s = 0; s < 16; ++s) {
                    ASSERT_EQ(bgi::getpixel(x0 + s, 100 + d), c.want(s, d)) << s << "," << d;
                }
            }
        }
    }
}

// A picture at the board's edge or beyond shows only its visible part.
TEST_F(GraphicsTest, PicturesAreClippedAtEveryEdge) {
    const auto rec = planar(44, 49, [](int x, int y) { return 1 + (x * 7 + y) % 15; });
    bgi::putimage(200, 200, rec, bgi::COPY_PUT);
    const PixelMap whole = lit_pixels();
    const std::array<Pixel, 8> places = {
        {{551, 61}, {611, 61}, {-20, 200}, {200, -30}, {620, 460}, {-43, -48}, {640, 0}, {0, 480}}};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        bgi::cleardevice();
        bgi::putimage(x, y, rec, bgi::COPY_PUT);
        EXPECT_EQ(lit_pixels(), shifted_and_clipped(whole, x - 200, y - 200));
    }
}

// Records whose header promises more than their bytes hold draw only the
// whole rows they carry and never read past their end (the buffers here are
// exactly as long as the record, so the sanitizers see any overrun).
TEST_F(GraphicsTest, ShortRecordsDrawOnlyTheRowsTheyHold) {
    const auto full = planar(44, 49, [](int, int) { return 15; });
    struct Case {
        const char* name;
        std::size_t bytes;
        int width_minus_1, height_minus_1;
        int rows_drawn, columns_drawn;
    };
    const std::array<Case, 8> cases = {{
        {"empty", 0, 43, 48, 0, 0},
        {"half a header", 3, 43, 48, 0, 0},
        {"header only", 4, 43, 48, 0, 0},
        {"one row and a bit", 4 + 24 + 5, 43, 48, 1, 44},
        {"cut in row 10", 4 + 24 * 10 + 23, 43, 48, 10, 44},
        {"no slack", 4 + 24 * 49, 43, 48, 49, 44},
        {"height claims 65536", 1182, 43, 0xFFFF, 49, 44},
        {"width claims 65536", 1182, 0xFFFF, 48, 0, 0},
    }};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bgi::cleardevice();
        std::vector<std::uint8_t> rec(full.begin(),
                                      full.begin() + static_cast<std::ptrdiff_t>(c.bytes));
        if (rec.size() >= 4) {
            rec[0] = static_cast<std::uint8_t>(c.width_minus_1);
            rec[1] = static_cast<std::uint8_t>(c.width_minus_1 >> 8);
            rec[2] = static_cast<std::uint8_t>(c.height_minus_1);
            rec[3] = static_cast<std::uint8_t>(c.height_minus_1 >> 8);
        }
        bgi::putimage(100, 100, std::span<const std::uint8_t>(rec.data(), rec.size()),
                      bgi::COPY_PUT);
        PixelMap want;
        for (int y = 0; y < c.rows_drawn; ++y) {
            for (int x = 0; x < c.columns_drawn; ++x) want[{100 + x, 100 + y}] = 15;
        }
        EXPECT_EQ(lit_pixels(), want);
    }
}

TEST_F(GraphicsTest, WideRecordCutShortDrawsNothingPastItsBytes) {
    // A header for 640 x 480 on a stone picture's 1182 bytes: three whole
    // rows of 320 bytes are there.
    auto rec = planar(44, 49, [](int, int) { return 9; });
    rec[0] = 0x7F;
    rec[1] = 0x02;
    rec[2] = 0xDF;
    rec[3] = 0x01;
    bgi::putimage(0, 0, rec, bgi::COPY_PUT);
    for (const auto& [p, c] : lit_pixels()) EXPECT_LT(p.second, 3);
}

// Areas and places of every kind, against a pixel-by-pixel model: saved
// pixels off the screen are 0, and a put changes exactly the screen pixels
// under the picture.
TEST_F(GraphicsTest, RandomAreasSaveAndPutLikeThePixelModel) {
    std::mt19937 gen(2024);
    auto coord = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(gen); };
    for (int round = 0; round < 150; ++round) {
        noisy_screen(static_cast<unsigned>(round));
        const auto screen = screen_copy();
        auto at = [&](int x, int y) {
            return (x >= 0 && x < 640 && y >= 0 && y < 480) ? screen[y * 640 + x] : 0;
        };
        const int l = coord(-40, 630), t = coord(-40, 470);
        const int r = l + coord(0, round % 3 == 0 ? 300 : 50), b = t + coord(0, 60);
        SCOPED_TRACE(::testing::Message() << "area " << l << "," << t << " to " << r << "," << b);
        std::vector<std::uint8_t> saved(bgi::imagesize(l, t, r, b));
        bgi::getimage(l, t, r, b, saved);

        const int w = r - l + 1, h = b - t + 1;
        const auto want = planar(w, h, [&](int x, int y) { return at(l + x, t + y); });
        ASSERT_EQ(saved, want);

        const int px = coord(-60, 650), py = coord(-60, 490);
        SCOPED_TRACE(::testing::Message() << "put at " << px << "," << py);
        bgi::putimage(px, py, saved, bgi::COPY_PUT);
        const auto after = screen_copy();
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                const bool under = x >= px && x < px + w && y >= py && y < py + h;
                const int expect = under ? at(l + x - px, t + y - py) : screen[y * 640 + x];
                ASSERT_EQ(after[y * 640 + x], expect) << x << "," << y;
            }
        }
    }
}

}  // namespace

// The fullscreen notice in the band: where it goes on the screens players
// have, that it is drawn only there (never over the game's picture), its
// words wrapped to the band, and that a screen with no band says nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/band_notice.h"
#include "platform/sdl/scale.h"

namespace {

using present::Rect;
using sdl::BandNotice;

const std::string SAVED = "screenshot saved as ~/Pictures/varlo-2027-01-03-154112.png";

bool within(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(BandNotice, GoesInTheBandThatHoldsTheLargestText) {
    struct Case {
        const char* what;
        int w, h;
        sdl::Scaling scaling;
        int scale;
        std::size_t lines;
        bool below;  // under the picture, else beside it
    };
    const Case cases[] = {
        // 2x on 1920 x 1080: 60 pixels under the picture, the whole width:
        // one line at three times the font.
        {"1920 x 1080 at 2x", 1920, 1080, sdl::Scaling::AUTO, 3, 1, true},
        // Filled on 1366 x 768: 171 pixels beside it and none under: 20
        // characters a line, the path cut after a slash and a dash.
        {"1366 x 768 filled", 1366, 768, sdl::Scaling::AUTO, 1, 4, false},
        // 1x on 1366 x 768: 144 pixels under it.
        {"1366 x 768 at 1x", 1366, 768, sdl::Scaling::WHOLE, 3, 2, true},
        // A 4:3 screen at 2x, 1600 x 1200: 120 under it.
        {"1600 x 1200 at 2x", 1600, 1200, sdl::Scaling::AUTO, 3, 1, true},
    };
    for (const Case& c : cases) {
        const Rect picture = sdl::picture_place(c.w, c.h, c.scaling);
        BandNotice n;
        ASSERT_TRUE(sdl::band_notice_layout(SAVED, c.w, c.h, picture, n)) << c.what;
        EXPECT_EQ(n.scale, c.scale) << c.what;
        EXPECT_EQ(n.lines.size(), c.lines) << c.what;
        EXPECT_TRUE(within(n.area, Rect{0, 0, c.w, c.h})) << c.what;
        EXPECT_FALSE(overlaps(n.area, picture)) << c.what;
        EXPECT_EQ(n.area.y >= picture.y + picture.h, c.below) << c.what;
        // Every character is there, in order, each line within the area.
        std::string joined, wanted = SAVED;
        for (const std::string& line : n.lines) {
            EXPECT_LE(line.size() * 8 * n.scale, static_cast<std::size_t>(n.area.w)) << c.what;
            joined += line;
        }
        std::erase(joined, ' ');
        std::erase(wanted, ' ');
        EXPECT_EQ(joined, wanted) << c.what;
    }
}

TEST(BandNotice, AWordLongerThanTheBandIsCutNotLost) {
    const std::string path = "/home/player/a-very-long-folder-name/varlo-2027-01-03.png";
    // A band of 100 pixels beside a picture: 11 characters a line.
    BandNotice n;
    ASSERT_TRUE(sdl::band_notice_layout("saved as " + path, 740, 480, Rect{0, 0, 640, 480}, n));
    std::string joined;
    for (const std::string& line : n.lines) {
        EXPECT_LE(line.size(), 11u) << line;
        joined += line;
    }
    EXPECT_EQ(joined, "saved as" + path);
}

TEST(BandNotice, NoBandNoNotice) {
    BandNotice n;
    // A 4:3 screen filled edge to edge, and a band too thin for a line.
    EXPECT_FALSE(sdl::band_notice_layout(SAVED, 1024, 768, Rect{0, 0, 1024, 768}, n));
    EXPECT_FALSE(sdl::band_notice_layout(SAVED, 1024, 776, Rect{0, 4, 1024, 768}, n));
    EXPECT_FALSE(sdl::band_notice_layout("", 1920, 1080, Rect{320, 60, 1280, 960}, n));
}

// Drawn, the notice touches its own area only: the picture beside it and
// everything else in the output stay as they were.
TEST(BandNotice, DrawsInItsAreaOnly) {
    constexpr int W = 1366, H = 768;
    const Rect picture = sdl::picture_place(W, H, sdl::Scaling::AUTO);
    BandNotice n;
    ASSERT_TRUE(sdl::band_notice_layout(SAVED, W, H, picture, n));
    constexpr std::uint32_t UNTOUCHED = 0x12345678u;
    std::vector<std::uint32_t> px(static_cast<std::size_t>(W * H), UNTOUCHED);
    sdl::band_notice_draw(n, px.data(), W);
    int white = 0, outside = 0, other = 0;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = px[static_cast<std::size_t>(y * W + x)];
            const bool in = overlaps(Rect{x, y, 1, 1}, n.area);
            outside += !in && p != UNTOUCHED;
            white += in && p == 0xFFFFFFFFu;
            other += in && p != 0xFFFFFFFFu && p != 0xFF000000u;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(other, 0) << "white on black";
    EXPECT_GT(white, 20 * 8) << "some of every letter is lit";
}

}  // namespace

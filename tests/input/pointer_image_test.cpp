// The arrow pointer: its tip is the hot spot, and it is clipped at every edge
// of the picture without touching memory beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/input/pointer_image.h"

namespace {

constexpr int PITCH = 648;     // eight pixels of guard at the end of each row
constexpr int ROWS = 480 + 4;  // and four guard rows below
constexpr std::uint32_t GROUND = 0x123456;

struct Picture {
    std::vector<std::uint32_t> px = std::vector<std::uint32_t>(PITCH * ROWS, GROUND);
    std::uint32_t at(int x, int y) const { return px[y * PITCH + x]; }
    int changed_outside() const {
        int n = 0;
        for (int y = 0; y < ROWS; ++y) {
            for (int x = 0; x < PITCH; ++x) {
                if ((x >= 640 || y >= 480) && at(x, y) != GROUND) ++n;
            }
        }
        return n;
    }
    int changed() const {
        int n = 0;
        for (const std::uint32_t p : px) n += p != GROUND;
        return n;
    }
};

TEST(DrawPointer, TipAtTheHotSpotWhiteInsideBlackAround) {
    Picture pic;
    input::draw_pointer(pic.px.data(), PITCH, 100, 50);
    EXPECT_EQ(pic.at(100, 50), 0x000000u);  // the tip
    EXPECT_EQ(pic.at(101, 52), 0xFFFFFFu);  // inside the arrow
    EXPECT_EQ(pic.at(99, 50), GROUND);      // nothing left of the tip
    EXPECT_EQ(pic.at(100, 49), GROUND);     // nor above it
    EXPECT_EQ(pic.at(110, 50), GROUND);     // the picture shows through
}

TEST(DrawPointer, ClippedAtTheEdges) {
    Picture whole;
    input::draw_pointer(whole.px.data(), PITCH, 300, 200);
    const int full = whole.changed();
    ASSERT_GT(full, 40);

    struct Case {
        int x, y;
    };
    for (const Case c :
         {Case{639, 479}, Case{635, 470}, Case{-5, -5}, Case{630, 0}, Case{0, 475}}) {
        Picture pic;
        input::draw_pointer(pic.px.data(), PITCH, c.x, c.y);
        EXPECT_EQ(pic.changed_outside(), 0) << c.x << "," << c.y;
        EXPECT_LT(pic.changed(), full) << c.x << "," << c.y;
        EXPECT_GT(pic.changed(), 0) << c.x << "," << c.y;
    }
    Picture off;
    input::draw_pointer(off.px.data(), PITCH, 640, 480);
    EXPECT_EQ(off.changed(), 0);
}

}  // namespace

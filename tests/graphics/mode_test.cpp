// Starting and ending graphics: detection, registration, initgraph's
// results and defaults, graphresult, closing, and the display side.
#include <vector>

#include "graphics_fixture.h"

namespace {

// Unlike GraphicsTest, this fixture registers no driver or font and does not call initgraph. A
// test here does its own setup, so it can also check how the library behaves before graphics is
// started.
class ModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        bgi::reset_for_tests();
        test_backend = TestBackend{};
    }
};

TEST_F(ModeTest, DetectgraphReportsVgaOnlyWithADisplay) {
    // Neither output is expected to be -99, so the checks below fail if detectgraph leaves one of
    // them unwritten.
    int driver = -99, mode = -99;
    bgi::detectgraph(&driver, &mode);
    EXPECT_EQ(driver, bgi::VGA);
    EXPECT_EQ(mode, bgi::VGAHI);
    EXPECT_EQ(bgi::graphresult(), bgi::grOk);

    // Without a display the driver output carries the error code itself, the same value that
    // graphresult then reports.
    test_backend.display_present = false;
    bgi::detectgraph(&driver, &mode);
    EXPECT_EQ(driver, bgi::grNotDetected);
    EXPECT_EQ(bgi::graphresult(), bgi::grNotDetected);
    EXPECT_EQ(bgi::graphresult(), bgi::grOk);  // reading clears it
}

TEST_F(ModeTest, InitgraphFailures) {
    // The rows also fix which failure is reported: a missing display counts even when VGA is named
    // outright, and an unregistered driver gives grFileNotFound whether it was named or detected.
    struct Case {
        const char* name;
        bool display, registered;
        int driver, mode, result;
    };
    const std::vector<Case> cases = {
        {"no display", false, true, bgi::DETECT, 0, bgi::grNotDetected},
        {"no display, VGA asked for", false, true, bgi::VGA, bgi::VGAHI, bgi::grNotDetected},
        {"driver not registered", true, false, bgi::VGA, bgi::VGAHI, bgi::grFileNotFound},
        {"detected, driver not registered", true, false, bgi::DETECT, 0, bgi::grFileNotFound},
        {"EGA asked for", true, true, bgi::EGA, 1, bgi::grInvalidDriver},
        {"another VGA mode", true, true, bgi::VGA, 0, bgi::grInvalidMode},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, not once per row. The first two rows register the
        // driver, so without this reset the rows that expect grFileNotFound would start with it
        // still registered.
        bgi::reset_for_tests();
        test_backend = TestBackend{};
        test_backend.display_present = c.display;
        if (c.registered) bgi::registerbgidriver(bgi::egavga_driver);
        int driver = c.driver, mode = c.mode;
        bgi::initgraph(&driver, &mode, "");
        EXPECT_EQ(bgi::graphresult(), c.result);
        EXPECT_FALSE(bgi::graphics_active());
        // A failed start must be noticed before the backend is opened, or a display would be left
        // open with graphics inactive.
        EXPECT_EQ(test_backend.opens, 0);
    }
}

TEST_F(ModeTest, InitgraphClearsTheScreenAndSetsTheDefaults) {
    EXPECT_EQ(bgi::registerbgidriver(bgi::egavga_driver), bgi::VGA);
    EXPECT_EQ(bgi::registerbgifont(bgi::small_font), bgi::SMALL_FONT);
    EXPECT_EQ(bgi::registerbgifont(bgi::triplex_font), bgi::TRIPLEX_FONT);
    // These settings and the pixel differ from the defaults on purpose. If initgraph kept any of
    // them, the matching check further down would fail.
    bgi::setcolor(bgi::BLUE);
    bgi::setwritemode(bgi::XOR_PUT);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 5);
    bgi::putpixel(3, 3, bgi::YELLOW);

    int driver = bgi::DETECT, mode = 0;
    bgi::initgraph(&driver, &mode, "");
    EXPECT_EQ(bgi::graphresult(), bgi::grOk);
    EXPECT_EQ(driver, bgi::VGA);
    EXPECT_EQ(mode, bgi::VGAHI);
    EXPECT_TRUE(bgi::graphics_active());
    EXPECT_EQ(test_backend.opens, 1);
    EXPECT_EQ(bgi::getpixel(3, 3), 0);
    EXPECT_EQ(bgi::getmaxx(), 639);
    EXPECT_EQ(bgi::getmaxy(), 479);

    // White, solid white fill, copy mode, the 8 x 8 font.
    EXPECT_EQ(bgi::getcolor(), bgi::WHITE);
    bgi::bar(0, 0, 1, 1);
    EXPECT_EQ(bgi::getpixel(1, 1), bgi::WHITE);
    // Drawing the same line twice tells the write modes apart: exclusive-or would give 15 ^ 15 = 0
    // and erase it, while copying leaves it white.
    bgi::line(5, 5, 6, 5);
    bgi::line(5, 5, 6, 5);
    EXPECT_EQ(bgi::getpixel(5, 5), bgi::WHITE);
    EXPECT_EQ(bgi::textheight("A"), 8);
    EXPECT_EQ(bgi::textwidth("AB"), 16);
}

TEST_F(ModeTest, ClosingTellsTheBackendOnce) {
    bgi::restorecrtmode();
    bgi::closegraph();
    EXPECT_EQ(test_backend.closes, 0);  // never started

    bgi::registerbgidriver(bgi::egavga_driver);
    int driver = bgi::VGA, mode = bgi::VGAHI;
    bgi::initgraph(&driver, &mode, "");
    ASSERT_EQ(bgi::graphresult(), bgi::grOk);
    // Both calls end graphics, but the backend must hear of it once, so the second has to notice
    // that nothing is open any more.
    bgi::restorecrtmode();
    bgi::closegraph();
    EXPECT_EQ(test_backend.closes, 1);
    EXPECT_FALSE(bgi::graphics_active());
}

TEST_F(ModeTest, UnregisteredStrokedFontFallsBackToTheDefaultFont) {
    bgi::registerbgifont(bgi::small_font);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    EXPECT_EQ(bgi::graphresult(), bgi::grFontNotFound);
    EXPECT_EQ(bgi::textheight("A"), 8);
    EXPECT_EQ(bgi::textwidth("AB"), 16);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    EXPECT_EQ(bgi::graphresult(), bgi::grOk);
    EXPECT_EQ(bgi::textheight("A"), 15);
    // 7 is not a valid font number. The height drops from 15 to 8, so a failed call switches to
    // the default font instead of keeping the small font that was selected before it.
    bgi::settextstyle(7, bgi::HORIZ_DIR, 6);
    EXPECT_EQ(bgi::graphresult(), bgi::grInvalidFont);
    EXPECT_EQ(bgi::textheight("A"), 8);
}

TEST_F(ModeTest, EveryDrawingCallMovesTheGeneration) {
    // The lambdas capture nothing, so they convert to plain function pointers. They run in order
    // on one screen without initgraph, and the counter must rise strictly after each.
    const std::vector<void (*)()> calls = {
        [] { bgi::cleardevice(); },
        [] { bgi::putpixel(1, 1, 3); },
        [] { bgi::bar(0, 0, 3, 3); },
        [] { bgi::rectangle(0, 0, 3, 3); },
        [] { bgi::line(0, 0, 3, 3); },
        [] { bgi::circle(9, 9, 3); },
        [] {
            const int p[] = {0, 0, 5, 0, 5, 5};
            bgi::drawpoly(3, p);
        },
        [] {
            const int p[] = {0, 0, 5, 0, 5, 5};
            bgi::fillpoly(3, p);
        },
        [] { bgi::outtextxy(0, 0, "x"); },
        [] {
            // Ten zero bytes make a complete 1 x 1 picture: a 4-byte header holding width - 1 and
            // height - 1, one byte for each of four planes, and 2 bytes of slack.
            const std::vector<std::uint8_t> rec(10, 0);
            bgi::putimage(0, 0, rec, bgi::COPY_PUT);
        },
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const auto before = bgi::screen_generation();
        calls[i]();
        EXPECT_GT(bgi::screen_generation(), before) << "call " << i;
    }
}

TEST_F(ModeTest, DisplayConversionUsesThePaletteAndThePitch) {
    const auto palette = bgi::palette_rgb();
    EXPECT_EQ(palette[bgi::BLACK], 0x000000u);
    EXPECT_EQ(palette[bgi::BLUE], 0x0000AAu);
    EXPECT_EQ(palette[bgi::BROWN], 0xAA5500u);
    EXPECT_EQ(palette[bgi::LIGHTBLUE], 0x5555FFu);
    EXPECT_EQ(palette[bgi::LIGHTRED], 0xFF5555u);
    EXPECT_EQ(palette[bgi::YELLOW], 0xFFFF55u);
    EXPECT_EQ(palette[bgi::WHITE], 0xFFFFFFu);

    noisy_screen(3);
    // The pitch is counted in pixels, not bytes: row y starts at out[y * 648], which leaves 8
    // spare pixels after the 640 visible ones.
    const int pitch = 648;
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * 480, 0xDEADBEEF);
    bgi::screen_to_xrgb8888(out.data(), pitch);
    const std::uint8_t* screen = bgi::screen_pixels();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            ASSERT_EQ(out[y * pitch + x], palette[screen[y * 640 + x]]) << x << "," << y;
        }
        // The spare pixels at the end of a row belong to the caller and must keep their marker
        // value.
        for (int x = 640; x < pitch; ++x) ASSERT_EQ(out[y * pitch + x], 0xDEADBEEFu);
    }
}

}  // namespace

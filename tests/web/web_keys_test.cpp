// The page's keys as the game reads them: browser key names with their
// modifiers to console codes, the same as the windowed backend gives; and the
// canvas's byte order of the presented picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/input/keys.h"
#include "platform/web/web.h"

namespace {

constexpr unsigned SHIFT = input::MOD_SHIFT, CTRL = input::MOD_CTRL, ALT = input::MOD_ALT,
                   NUM = input::MOD_NUM_LOCK;

struct KeyCase {
    const char* name;
    unsigned mods;
    bool gives;  // false: the key gives the game nothing
    bool extended;
    int code;
};

constexpr std::array<KeyCase, 34> CASES{{
    // Characters as the layout typed them; Num Lock changes nothing.
    {"a", 0, true, false, 'a'},
    {"A", SHIFT, true, false, 'A'},
    {"y", NUM, true, false, 'y'},
    {" ", 0, true, false, ' '},
    {"~", SHIFT, true, false, '~'},
    {"8", NUM, true, false, '8'},
    // Control codes: Ctrl+letter, Ctrl+Enter and Ctrl+J are the line feed.
    {"Enter", 0, true, false, 13},
    {"Enter", CTRL, true, false, 10},
    {"j", CTRL, true, false, 10},
    {"J", CTRL | SHIFT, true, false, 10},
    {"a", CTRL, true, false, 1},
    {"Backspace", 0, true, false, 8},
    {"Tab", 0, true, false, 9},
    {"Tab", SHIFT, true, true, 15},
    {"Escape", 0, true, false, 27},
    {"Esc", 0, true, false, 27},
    // Cursor and function keys: 0, then the PC's scan code.
    {"ArrowUp", 0, true, true, 72},
    {"ArrowDown", 0, true, true, 80},
    {"ArrowLeft", 0, true, true, 75},
    {"ArrowRight", CTRL, true, true, 116},
    {"Home", 0, true, true, 71},
    {"PageDown", 0, true, true, 81},
    {"Delete", 0, true, true, 83},
    {"F1", 0, true, true, 59},
    {"F10", 0, true, true, 68},
    {"F1", SHIFT, true, true, 84},
    {"F5", ALT, true, true, 108},
    // Nothing: the page's own keys, modifiers alone, Alt+letter, and what the
    // console cannot show.
    {"F11", 0, false, false, 0},
    {"Enter", ALT, false, false, 0},
    {"Shift", SHIFT, false, false, 0},
    {"a", ALT, false, false, 0},
    {"Unidentified", 0, false, false, 0},
    {"\xc3\xa9", 0, false, false, 0},  // é
    {"", 0, false, false, 0},
}};

TEST(WebKeys, BrowserNamesGiveTheConsoleCodes) {
    for (const KeyCase& c : CASES) {
        web::Keystroke k{false, -1};
        const bool gives = web::translate_browser_key(c.name, c.mods, k);
        EXPECT_EQ(gives, c.gives) << c.name << " with modifiers " << c.mods;
        if (!gives || !c.gives) continue;
        EXPECT_EQ(k.extended, c.extended) << c.name << " with modifiers " << c.mods;
        EXPECT_EQ(k.code, c.code) << c.name << " with modifiers " << c.mods;
    }
}

TEST(WebKeys, NoNameGivesNothing) {
    web::Keystroke k{false, -1};
    EXPECT_FALSE(web::translate_browser_key(nullptr, 0, k));
}

// The frame sets the top byte of each pixel it draws to 0xFF.
TEST(WebPicture, RgbaBytesInTheCanvasOrder) {
    std::array<std::uint32_t, 16> rgb{};
    rgb[0] = 0x00123456u;
    rgb[1] = 0x00FFFFFFu;
    rgb[2] = 0x00000000u;
    const std::array<std::uint32_t, 16> palette = web::canvas_palette(rgb);
    std::array<std::uint32_t, 3> pixels{};
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = palette[i] | 0xFF000000u;
    std::array<std::uint8_t, 12> bytes{};
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    const std::array<std::uint8_t, 12> want{0x12, 0x34, 0x56, 0xFF, 0xFF, 0xFF,
                                            0xFF, 0xFF, 0x00, 0x00, 0x00, 0xFF};
    EXPECT_EQ(bytes, want);
}

}  // namespace

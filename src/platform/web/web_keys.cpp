// The page's keys to console codes: browser key names onto the windowed
// backend's key table, so both give the game the same codes.
#include <array>
#include <string_view>

#include "platform/sdl/keys.h"
#include "platform/web/web.h"

namespace web {

namespace {

struct NamedKey {
    std::string_view name;
    int key;
};

// KeyboardEvent.key names. The keypad with Num Lock off already arrives as
// the cursor keys it is labelled with, and with it on as digits.
constexpr std::array<NamedKey, 27> NAMED{{
    {"Enter", sdl::KEY_ENTER},        {"Backspace", sdl::KEY_BACKSPACE},
    {"Tab", sdl::KEY_TAB},            {"Escape", sdl::KEY_ESCAPE},
    {"ArrowUp", sdl::KEY_UP},         {"ArrowDown", sdl::KEY_DOWN},
    {"ArrowLeft", sdl::KEY_LEFT},     {"ArrowRight", sdl::KEY_RIGHT},
    {"Home", sdl::KEY_HOME},          {"End", sdl::KEY_END},
    {"PageUp", sdl::KEY_PAGE_UP},     {"PageDown", sdl::KEY_PAGE_DOWN},
    {"Insert", sdl::KEY_INSERT},      {"Delete", sdl::KEY_DELETE},
    {"F1", sdl::KEY_F1},              {"F2", sdl::KEY_F2},
    {"F3", sdl::KEY_F3},              {"F4", sdl::KEY_F4},
    {"F5", sdl::KEY_F5},              {"F6", sdl::KEY_F6},
    {"F7", sdl::KEY_F7},              {"F8", sdl::KEY_F8},
    {"F9", sdl::KEY_F9},              {"F10", sdl::KEY_F10},
    {"Esc", sdl::KEY_ESCAPE},         {"Up", sdl::KEY_UP},  // older browsers' names
    {"Down", sdl::KEY_DOWN},
}};

}  // namespace

bool translate_browser_key(const char* name, unsigned modifiers, Keystroke& out) {
    if (name == nullptr) return false;
    const std::string_view n(name);
    const bool ctrl = (modifiers & sdl::MOD_CTRL) != 0;
    const bool alt = (modifiers & sdl::MOD_ALT) != 0;
    if (n.size() == 1) {
        const auto c = static_cast<unsigned char>(n[0]);
        if (c < 0x20 || c > 0x7E) return false;
        if (!ctrl && !alt) {
            // A character as the keyboard layout typed it.
            out = {false, c};
            return true;
        }
        // Ctrl+letter: the control code, whatever the case Shift gave it.
        const int lower = (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
        const sdl::KeyAction a = sdl::translate_key(lower, modifiers);
        if (a.kind != sdl::KeyAction::CODE) return false;
        out = {false, a.code};
        return true;
    }
    for (const NamedKey& k : NAMED) {
        if (k.name != n) continue;
        const sdl::KeyAction a = sdl::translate_key(k.key, modifiers);
        if (a.kind == sdl::KeyAction::CODE) {
            out = {false, a.code};
            return true;
        }
        if (a.kind == sdl::KeyAction::EXTENDED) {
            out = {true, a.code};
            return true;
        }
        return false;  // the page's own keys (fullscreen) are handled there
    }
    return false;
}

void xrgb_to_rgba(std::span<std::uint32_t> pixels) {
    // Little-endian memory: 0xAABBGGRR is the byte run R, G, B, A.
    for (std::uint32_t& p : pixels) {
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        p = 0xFF000000u | (b << 16) | (g << 8) | r;
    }
}

}  // namespace web

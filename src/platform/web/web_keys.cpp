// The page's keys to console codes: browser key names onto the windowed
// backend's key table, so both give the game the same codes.
#include <array>
#include <string_view>

#include "platform/input/keys.h"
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
    {"Enter", input::KEY_ENTER},    {"Backspace", input::KEY_BACKSPACE},
    {"Tab", input::KEY_TAB},        {"Escape", input::KEY_ESCAPE},
    {"ArrowUp", input::KEY_UP},     {"ArrowDown", input::KEY_DOWN},
    {"ArrowLeft", input::KEY_LEFT}, {"ArrowRight", input::KEY_RIGHT},
    {"Home", input::KEY_HOME},      {"End", input::KEY_END},
    {"PageUp", input::KEY_PAGE_UP}, {"PageDown", input::KEY_PAGE_DOWN},
    {"Insert", input::KEY_INSERT},  {"Delete", input::KEY_DELETE},
    {"F1", input::KEY_F1},          {"F2", input::KEY_F2},
    {"F3", input::KEY_F3},          {"F4", input::KEY_F4},
    {"F5", input::KEY_F5},          {"F6", input::KEY_F6},
    {"F7", input::KEY_F7},          {"F8", input::KEY_F8},
    {"F9", input::KEY_F9},          {"F10", input::KEY_F10},
    {"Esc", input::KEY_ESCAPE},     {"Up", input::KEY_UP},  // older browsers' names
    {"Down", input::KEY_DOWN},
}};

}  // namespace

bool translate_browser_key(const char* name, unsigned modifiers, Keystroke& out) {
    if (name == nullptr) return false;
    const std::string_view n(name);
    const bool ctrl = (modifiers & input::MOD_CTRL) != 0;
    const bool alt = (modifiers & input::MOD_ALT) != 0;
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
        const input::KeyAction a = input::translate_key(lower, modifiers);
        if (a.kind != input::KeyAction::CODE) return false;
        out = {false, a.code};
        return true;
    }
    for (const NamedKey& k : NAMED) {
        if (k.name != n) continue;
        const input::KeyAction a = input::translate_key(k.key, modifiers);
        if (a.kind == input::KeyAction::CODE) {
            out = {false, a.code};
            return true;
        }
        if (a.kind == input::KeyAction::EXTENDED) {
            out = {true, a.code};
            return true;
        }
        return false;  // the page's own keys (fullscreen) are handled there
    }
    return false;
}

std::array<std::uint32_t, 16> canvas_palette(std::span<const std::uint32_t, 16> rgb) {
    // Little-endian memory: 0xAABBGGRR is the byte run R, G, B, A.
    std::array<std::uint32_t, 16> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::uint32_t p = rgb[i];
        const std::uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        out[i] = (b << 16) | (g << 8) | r;
    }
    return out;
}

}  // namespace web

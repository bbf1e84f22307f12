// The key table: which console code each key and modifier gives, as a PC's
// keyboard BIOS hands them out (cursor and function keys as 0 and a scan code).
#include "platform/input/keys.h"

#include <array>

namespace input {

namespace {

// A named key and its scan codes: plain, with Shift, with Ctrl, with Alt
// (0 where the PC gives nothing for that combination).
struct ScanRow {
    int key;
    int plain, shift, ctrl, alt;
};

constexpr std::array<ScanRow, 24> SCAN_TABLE{{
    {KEY_UP, 72, 72, 141, 152},
    {KEY_DOWN, 80, 80, 145, 160},
    {KEY_LEFT, 75, 75, 115, 155},
    {KEY_RIGHT, 77, 77, 116, 157},
    {KEY_HOME, 71, 71, 119, 151},
    {KEY_END, 79, 79, 117, 159},
    {KEY_PAGE_UP, 73, 73, 132, 153},
    {KEY_PAGE_DOWN, 81, 81, 118, 161},
    {KEY_INSERT, 82, 82, 146, 162},
    {KEY_DELETE, 83, 83, 147, 163},
    {KEY_F1, 59, 84, 94, 104},
    {KEY_F2, 60, 85, 95, 105},
    {KEY_F3, 61, 86, 96, 106},
    {KEY_F4, 62, 87, 97, 107},
    {KEY_F5, 63, 88, 98, 108},
    {KEY_F6, 64, 89, 99, 109},
    {KEY_F7, 65, 90, 100, 110},
    {KEY_F8, 66, 91, 101, 111},
    {KEY_F9, 67, 92, 102, 112},
    {KEY_F10, 68, 93, 103, 113},
    // The keypad with Num Lock off: the cursor keys it is labelled with.
    {KEY_KP_8, 72, 72, 141, 0},
    {KEY_KP_2, 80, 80, 145, 0},
    {KEY_KP_4, 75, 75, 115, 0},
    {KEY_KP_6, 77, 77, 116, 0},
}};

// The rest of the keypad, folded onto the keys above.
int keypad_as_cursor(int key) {
    switch (key) {
        case KEY_KP_7:
            return KEY_HOME;
        case KEY_KP_1:
            return KEY_END;
        case KEY_KP_9:
            return KEY_PAGE_UP;
        case KEY_KP_3:
            return KEY_PAGE_DOWN;
        case KEY_KP_0:
            return KEY_INSERT;
        case KEY_KP_PERIOD:
            return KEY_DELETE;
        default:
            return key;
    }
}

bool is_keypad_digit(int key) {
    return key >= KEY_KP_0 && key <= KEY_KP_PERIOD;
}

KeyAction scan(int key, unsigned mods) {
    for (const ScanRow& row : SCAN_TABLE) {
        if (row.key != key) continue;
        const int code = (mods & MOD_ALT)     ? row.alt
                         : (mods & MOD_CTRL)  ? row.ctrl
                         : (mods & MOD_SHIFT) ? row.shift
                                              : row.plain;
        if (code == 0) return {KeyAction::NOTHING, 0};
        return {KeyAction::EXTENDED, code};
    }
    return {KeyAction::NOTHING, 0};
}

}  // namespace

KeyAction translate_key(int key, unsigned mods) {
    const bool ctrl = (mods & MOD_CTRL) != 0;
    const bool alt = (mods & MOD_ALT) != 0;
    switch (key) {
        case KEY_ENTER:
        case KEY_KP_ENTER:
            // Alt+Enter belongs to the window; Ctrl+Enter is the line feed.
            if (alt) return {KeyAction::TOGGLE_FULLSCREEN, 0};
            return {KeyAction::CODE, ctrl ? 10 : 13};
        case KEY_F11:
            // The window's keys: codes of their own (0 and 133 up) that no
            // game screen types as a character.
            if (ctrl) return {KeyAction::TOGGLE_FILL, 0};
            return {KeyAction::TOGGLE_FULLSCREEN, 0};
        case KEY_F12:
            return {KeyAction::SCREENSHOT, 0};
        case KEY_BACKSPACE:
            return {KeyAction::CODE, ctrl ? 127 : 8};
        case KEY_TAB:
            return (mods & MOD_SHIFT) ? KeyAction{KeyAction::EXTENDED, 15}
                                      : KeyAction{KeyAction::CODE, 9};
        case KEY_ESCAPE:
            return {KeyAction::CODE, 27};
        default:
            break;
    }
    if (is_keypad_digit(key)) {
        // With Num Lock on, the digit arrives as text.
        if (mods & MOD_NUM_LOCK) return {KeyAction::NOTHING, 0};
        if (key == KEY_KP_5) return {KeyAction::NOTHING, 0};
        const int folded = keypad_as_cursor(key);
        return scan(folded, mods);
    }
    if (key >= 0x100) return scan(key, mods);
    // A character key: only Ctrl makes something of it here, the control
    // code of its letter (Ctrl+A 1 ... Ctrl+Z 26) as the PC gives it.
    if (ctrl && !alt && key >= 'a' && key <= 'z') return {KeyAction::CODE, key - 'a' + 1};
    return {KeyAction::NOTHING, 0};
}

int text_code(const char* utf8) {
    if (utf8 == nullptr) return -1;
    const auto c = static_cast<unsigned char>(utf8[0]);
    if (c < 0x20 || c > 0x7E || utf8[1] != '\0') return -1;
    return c;
}

}  // namespace input

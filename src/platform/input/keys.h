// The keyboard's translation into the console codes the game reads: named
// keys with their modifiers become a character code, an extended key (0 then
// the PC scan code), a window action, or nothing. Both backends name their
// keys with these values, so the window and the page give the game the same codes.
#pragma once

#include <cstdint>

namespace input {

// A key: a plain character key by its (lower-case) ASCII code, below 128, or
// one of these named keys.
enum Key : int {
    KEY_NONE = 0,
    KEY_ENTER = 0x100,
    KEY_KP_ENTER,
    KEY_BACKSPACE,
    KEY_TAB,
    KEY_ESCAPE,
    KEY_UP,
    KEY_DOWN,
    KEY_LEFT,
    KEY_RIGHT,
    KEY_HOME,
    KEY_END,
    KEY_PAGE_UP,
    KEY_PAGE_DOWN,
    KEY_INSERT,
    KEY_DELETE,
    // The keypad's digits and point: cursor keys while Num Lock is off (with
    // it on, they type through text input like any character).
    KEY_KP_0,
    KEY_KP_1,
    KEY_KP_2,
    KEY_KP_3,
    KEY_KP_4,
    KEY_KP_5,
    KEY_KP_6,
    KEY_KP_7,
    KEY_KP_8,
    KEY_KP_9,
    KEY_KP_PERIOD,
    KEY_F1,
    KEY_F2,
    KEY_F3,
    KEY_F4,
    KEY_F5,
    KEY_F6,
    KEY_F7,
    KEY_F8,
    KEY_F9,
    KEY_F10,
    KEY_F11,
    KEY_F12,
};

// Modifiers held with a key.
enum Modifier : unsigned {
    MOD_SHIFT = 1u,
    MOD_CTRL = 2u,
    MOD_ALT = 4u,
    MOD_NUM_LOCK = 8u,
};

struct KeyAction {
    enum Kind {
        NOTHING,            // the key means nothing here (or types through text input)
        CODE,               // code is a console character code
        EXTENDED,           // code is a PC scan code, read as 0 then code
        TOGGLE_FULLSCREEN,  // Alt+Enter, F11
        TOGGLE_FILL,        // Ctrl+F11: whole factors or the picture filled
        SCREENSHOT,         // F12
    };
    Kind kind;
    int code;
    bool operator==(const KeyAction&) const = default;
};

// What a key press means. Printable characters are not translated here: they
// arrive as text, so the keyboard layout is honoured; only Ctrl+letter makes a
// control code (Ctrl+J the line feed 10, as on the PC).
KeyAction translate_key(int key, unsigned modifiers);

// Text input: the character code for a UTF-8 text, or -1 when the text is not
// one printable ASCII character (the console cannot show anything else).
int text_code(const char* utf8);

}  // namespace input

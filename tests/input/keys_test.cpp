// The key table: console codes for the keys the game reads, the window's own
// keys, and what is left to text input.
#include <gtest/gtest.h>

#include "platform/input/keys.h"

namespace {

using namespace input;

// Runs translate_key over a table of key and modifier pairs and compares both the kind of action
// and its code. The text in what is there to name the failing row.
TEST(TranslateKey, GivesTheConsoleCodesOfThePC) {
    struct Case {
        const char* what;
        int key;
        // Bit flags, so a row can join several with |.
        unsigned mods;
        KeyAction action;
    };
    constexpr auto CODE = KeyAction::CODE;
    // An extended key is one that a console program reads as a 0 followed by a scan code; code
    // holds just the scan code, such as 72 for Up.
    constexpr auto EXT = KeyAction::EXTENDED;
    constexpr auto NOTHING = KeyAction::NOTHING;
    // Ctrl with a letter gives its place in the alphabet: a is 1, j is 10, z is 26. Function keys
    // count up from a base that depends on the modifier: plain F1 is 59, so F10 is 59 + 9 = 68.
    // Shift+F1 is 84, a code of its own, whereas Shift+Up keeps the plain 72.
    const Case cases[] = {
        {"Enter", KEY_ENTER, 0, {CODE, 13}},
        {"keypad Enter", KEY_KP_ENTER, 0, {CODE, 13}},
        {"Ctrl+Enter is the line feed", KEY_ENTER, MOD_CTRL, {CODE, 10}},
        {"Ctrl+J is the line feed", 'j', MOD_CTRL, {CODE, 10}},
        {"Ctrl+A", 'a', MOD_CTRL, {CODE, 1}},
        {"Ctrl+Z", 'z', MOD_CTRL, {CODE, 26}},
        {"Backspace", KEY_BACKSPACE, 0, {CODE, 8}},
        {"Tab", KEY_TAB, 0, {CODE, 9}},
        {"Shift+Tab", KEY_TAB, MOD_SHIFT, {EXT, 15}},
        {"Esc", KEY_ESCAPE, 0, {CODE, 27}},
        {"Up", KEY_UP, 0, {EXT, 72}},
        {"Down", KEY_DOWN, 0, {EXT, 80}},
        {"Left", KEY_LEFT, 0, {EXT, 75}},
        {"Right", KEY_RIGHT, 0, {EXT, 77}},
        {"Home", KEY_HOME, 0, {EXT, 71}},
        {"End", KEY_END, 0, {EXT, 79}},
        {"PgUp", KEY_PAGE_UP, 0, {EXT, 73}},
        {"PgDn", KEY_PAGE_DOWN, 0, {EXT, 81}},
        {"Ins", KEY_INSERT, 0, {EXT, 82}},
        {"Del", KEY_DELETE, 0, {EXT, 83}},
        {"Ctrl+Left", KEY_LEFT, MOD_CTRL, {EXT, 115}},
        {"Shift+Up is still Up", KEY_UP, MOD_SHIFT, {EXT, 72}},
        {"F1", KEY_F1, 0, {EXT, 59}},
        {"F10", KEY_F10, 0, {EXT, 68}},
        {"Shift+F1", KEY_F1, MOD_SHIFT, {EXT, 84}},
        {"Ctrl+F10", KEY_F10, MOD_CTRL, {EXT, 103}},
        {"Alt+F5", KEY_F5, MOD_ALT, {EXT, 108}},
        // The window's keys.
        {"Alt+Enter", KEY_ENTER, MOD_ALT, {KeyAction::TOGGLE_FULLSCREEN, 0}},
        {"Alt+keypad Enter", KEY_KP_ENTER, MOD_ALT, {KeyAction::TOGGLE_FULLSCREEN, 0}},
        {"F11", KEY_F11, 0, {KeyAction::TOGGLE_FULLSCREEN, 0}},
        {"Shift+F11", KEY_F11, MOD_SHIFT, {KeyAction::TOGGLE_FULLSCREEN, 0}},
        {"Ctrl+F11", KEY_F11, MOD_CTRL, {KeyAction::TOGGLE_FILL, 0}},
        {"F12", KEY_F12, 0, {KeyAction::SCREENSHOT, 0}},
        // The keypad: cursor keys without Num Lock, digits (as text) with it.
        {"keypad 8", KEY_KP_8, 0, {EXT, 72}},
        {"keypad 7", KEY_KP_7, 0, {EXT, 71}},
        {"keypad 3", KEY_KP_3, 0, {EXT, 81}},
        {"keypad 0", KEY_KP_0, 0, {EXT, 82}},
        {"keypad point", KEY_KP_PERIOD, 0, {EXT, 83}},
        {"keypad 5", KEY_KP_5, 0, {NOTHING, 0}},
        {"keypad 8 with Num Lock", KEY_KP_8, MOD_NUM_LOCK, {NOTHING, 0}},
        // Characters come as text, so the layout decides them.
        {"a", 'a', 0, {NOTHING, 0}},
        {"Shift+a", 'a', MOD_SHIFT, {NOTHING, 0}},
        {"Alt+a", 'a', MOD_ALT, {NOTHING, 0}},
        {"Ctrl+Alt+a (AltGr on some layouts)", 'a', MOD_CTRL | MOD_ALT, {NOTHING, 0}},
        {"space", ' ', 0, {NOTHING, 0}},
        {"unknown key", KEY_NONE, 0, {NOTHING, 0}},
    };
    for (const Case& c : cases) {
        const KeyAction a = translate_key(c.key, c.mods);
        EXPECT_EQ(a.kind, c.action.kind) << c.what;
        // Rows that give no console code expect 0 here, so a stray code beside NOTHING or a window
        // action fails too.
        EXPECT_EQ(a.code, c.action.code) << c.what;
    }
}

// Accepted text is exactly one byte from space to '~', returned as its own value; everything else
// gives -1, which no character code equals.
TEST(TextCode, OnlyOnePrintableAsciiCharacter) {
    EXPECT_EQ(text_code("a"), 'a');
    EXPECT_EQ(text_code("Z"), 'Z');
    EXPECT_EQ(text_code(" "), ' ');
    EXPECT_EQ(text_code("~"), '~');
    // One character to the reader but two bytes in UTF-8, and outside ASCII.
    EXPECT_EQ(text_code("\xc3\xa9"), -1);  // é
    EXPECT_EQ(text_code("\x7f"), -1);
    // Enter already arrives as code 13 through translate_key, so it is not taken as text.
    EXPECT_EQ(text_code("\r"), -1);
    EXPECT_EQ(text_code("ab"), -1);  // a composed sequence of two
    EXPECT_EQ(text_code(""), -1);
    // A null pointer is a permitted argument and counts as no text, like the empty string.
    EXPECT_EQ(text_code(nullptr), -1);
}

}  // namespace

// The console's keyboard buffer, as the PC keeps it: 15 keystrokes; keys
// beyond that are dropped. Backends put keys in; kbhit and getch take them.
#pragma once

#include <array>
#include <cstdint>

namespace dos {

inline constexpr int KEY_BUFFER_SIZE = 15;

// One keystroke as the keyboard buffer holds it: a character code, or an
// extended key (cursor, function keys) that getch hands out as 0, then scan.
struct Keystroke {
    std::uint8_t code;
    bool extended;
};

// The buffer's state: a ring of keystrokes, and the scan code of an extended
// key whose 0 getch has already handed out.
struct KeyBuffer {
    std::array<Keystroke, KEY_BUFFER_SIZE> slots{};
    int head = 0;
    int count = 0;
    int held_scan = -1;  // -1: none
};
extern KeyBuffer key_buffer;

// False when the buffer was full and the key was dropped.
bool key_buffer_push(int code);
// An extended key: one keystroke that reads as 0 then its scan code.
bool key_buffer_push_extended(int scan_code);
// True when no code waits (neither a keystroke nor the second half of one).
bool key_buffer_empty();
// Keystrokes that can still be pushed before the buffer is full.
int key_buffer_room();
int key_buffer_pop();  // -1 when empty
void key_buffer_clear();

}  // namespace dos

// The console's keyboard buffer, as the PC keeps it: 15 key codes; keys
// beyond that are dropped. Backends put keys in; kbhit and getch take them.
#pragma once

namespace dos {

inline constexpr int KEY_BUFFER_SIZE = 15;

// False when the buffer was full and the key was dropped.
bool key_buffer_push(int code);
// An extended key: 0 then its scan code; both or neither go in.
bool key_buffer_push_extended(int scan_code);
bool key_buffer_empty();
int key_buffer_pop();  // -1 when empty
void key_buffer_clear();

}  // namespace dos

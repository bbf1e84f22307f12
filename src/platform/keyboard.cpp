// The keyboard buffer: a ring of 15 keystrokes filled by the backend and
// emptied by kbhit and getch; a key that finds it full is lost, as on the PC.
#include "platform/keyboard.h"

namespace dos {

KeyBuffer key_buffer;

static bool push(Keystroke key) {
    if (key_buffer.count >= KEY_BUFFER_SIZE) return false;
    const int tail = (key_buffer.head + key_buffer.count) % KEY_BUFFER_SIZE;
    key_buffer.slots[tail] = key;
    ++key_buffer.count;
    return true;
}

bool key_buffer_push(int code) {
    return push(Keystroke{static_cast<std::uint8_t>(code & 0xFF), false});
}

bool key_buffer_push_extended(int scan_code) {
    return push(Keystroke{static_cast<std::uint8_t>(scan_code & 0xFF), true});
}

bool key_buffer_empty() {
    return key_buffer.count == 0 && key_buffer.held_scan < 0;
}

int key_buffer_room() {
    return KEY_BUFFER_SIZE - key_buffer.count;
}

int key_buffer_pop() {
    if (key_buffer.held_scan >= 0) {
        const int scan = key_buffer.held_scan;
        key_buffer.held_scan = -1;
        return scan;
    }
    if (key_buffer.count == 0) return -1;
    const Keystroke key = key_buffer.slots[key_buffer.head];
    key_buffer.head = (key_buffer.head + 1) % KEY_BUFFER_SIZE;
    --key_buffer.count;
    if (key.extended) {
        // The keystroke leaves the buffer now; its scan code waits for the
        // next getch, as the C library keeps it.
        key_buffer.held_scan = key.code;
        return 0;
    }
    return key.code;
}

void key_buffer_clear() {
    key_buffer = KeyBuffer{};
}

}  // namespace dos

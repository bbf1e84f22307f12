// The console: kbhit and getch over the keyboard buffer, which the backend
// fills at every poll, puts for lines of text, and whether the game waits for
// typed text.
#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace dos {

int kbhit() {
    backend::poll_input();
    check_close_request();
    return key_buffer_empty() ? 0 : 1;
}

int getch() {
    // Waiting is polling: the backend sleeps in its poll while nothing happens.
    for (;;) {
        backend::poll_input();
        check_close_request();
        if (!key_buffer_empty()) return key_buffer_pop();
    }
}

void puts(const char* text) {
    backend::text_out(text ? text : "");
}

static int text_entries = 0;

TextEntry::TextEntry() {
    ++text_entries;
}

TextEntry::~TextEntry() {
    --text_entries;
}

bool text_entry_active() {
    return text_entries > 0;
}

}  // namespace dos

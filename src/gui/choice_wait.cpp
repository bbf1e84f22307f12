// The waits that the dialogs with buttons and keys share: a press or a key,
// then the release, answering the key's meaning or the button under the
// pointer; and a wait for a press or a key that gives up after a while.
#include "gui/gui.h"
#include "platform/dos.h"

int wait_for_choice(int (*key_code)(int key)) {
    std::int16_t x = 0, y = 0;
    int code = 0;
    mouse_show();
    for (;;) {
        if (mouse_poll(x, y) != 0) break;
        if (dos::kbhit()) {
            code = key_code(dos::getch());
            break;
        }
    }
    while (mouse_poll(x, y) != 0) {
    }
    mouse_hide();
    // A key without a meaning acts as a click where the pointer is.
    return code != 0 ? code : button_hit(x, y);
}

int wait_for_input(unsigned ms) {
    // A pause before every look: a look right after a pause never sleeps in
    // the event wait, so the time given is kept to within a slice.
    constexpr unsigned SLICE = 5;
    std::int16_t x = 0, y = 0;
    for (unsigned waited = 0; waited < ms; waited += 2 * SLICE) {
        dos::delay(SLICE);
        if (dos::kbhit()) return 1;
        dos::delay(SLICE);
        if (mouse_poll(x, y) != 0) return 1;
    }
    return 0;
}

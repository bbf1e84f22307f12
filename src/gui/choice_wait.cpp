// The wait that the dialogs with buttons and keys share: a press or a key,
// then the release; the key's meaning or the button under the pointer.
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

// The yes/no question: a modal window with the message and two push buttons,
// answered by a click on either button or by the y and n keys.
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"

static constexpr int YES_ID = 1;
static constexpr int NO_ID = -1;

int ask_yes_no(const char* message, const char* yes_caption, const char* no_caption) {
    // Keys typed before the question was on the screen must not answer it.
    while (dos::kbhit()) dos::getch();

    window_open(100, 100, 300, 130);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    window_print(message, -1, -1);
    const int yes_slot =
        button_add(yes_caption, YES_ID, BUTTON_PUSH, YES_NO_FIRST_X, YES_NO_BUTTONS_Y);
    const int no_slot =
        button_add(no_caption, NO_ID, BUTTON_PUSH, YES_NO_SECOND_X, YES_NO_BUTTONS_Y);

    int answer = 0;
    while (answer == 0) {
        int key = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
        mouse_show();
        for (;;) {
            if (mouse_poll(x, y) != 0) break;
            if (dos::kbhit()) {
                key = dos::getch();
                if (key == 'y' || key == 'Y') answer = YES_ID;
                if (key == 'n' || key == 'N') answer = NO_ID;
                break;
            }
        }
        while (mouse_poll(x, y) != 0) {
        }
        // Kept on purpose: the first half of an extended key reads as 0 and
        // counts as no key: the pointer's position is tested as if clicked
        // there, and the second half is read and ignored on the next pass.
        if (key == 0) {
            // Only the question's own buttons answer it; a control shown
            // elsewhere on the screen (the "Return to game" button shares the
            // yes button's id) must not.
            if (button_slot_hit(yes_slot, x, y)) answer = YES_ID;
            if (button_slot_hit(no_slot, x, y)) answer = NO_ID;
        }
    }

    mouse_hide();
    window_close();
    return answer == YES_ID ? 1 : 0;
}

// The settings dialog: the sound cues and AutoHints as two check boxes; the
// board's hint hatching follows AutoHints when it closes.
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

void settings_dialog() {
    // Without a window its boxes would stay on the board for good.
    if (window_open(100, 100, 300, 130) != 0) return;

    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    window_print("Cheezy PC speaker noises\n", 50, -1);
    window_print("AutoHints\n", 50, -1);

    const int sound_box = button_add(nullptr, 1, BUTTON_CHECKBOX, 120, 108);
    const int hints_box = button_add(nullptr, 3, BUTTON_CHECKBOX, 120, 126);
    button_add("Ok", 2, BUTTON_PUSH, 110, 200);
    button_set_state(sound_box, settings.sound_on);
    button_set_state(hints_box, settings.auto_hints);

    // Only the mouse is read here. Kept on purpose: keys typed meanwhile wait
    // in the buffer for the command input.
    for (;;) {
        std::int16_t x = 0, y = 0;
        mouse_show();
        while (mouse_poll(x, y) == 0) {
        }
        while (mouse_poll(x, y) != 0) {
        }
        mouse_hide();

        const int hit = button_hit(x, y);
        if (hit == 1) {
            settings.sound_on =
                static_cast<std::int16_t>(button_set_state(sound_box, 1 - settings.sound_on));
        } else if (hit == 3) {
            settings.auto_hints =
                static_cast<std::int16_t>(button_set_state(hints_box, 1 - settings.auto_hints));
        } else if (hit == 2) {
            break;
        }
    }

    window_close();
    // Also clears hatching that "See possible moves" put up. Over the hall of
    // fame or the bag there is no board to hatch: the next redraw of the
    // board brings the hints that the setting calls for.
    if (play_state.view_mode == VIEW_BOARD) show_hints(settings.auto_hints);
}

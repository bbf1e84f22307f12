// Start-up of the toolkit: the banner on the text screen, the check for a VGA
// adapter and the switch into 640 x 480 x 16.
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"

int gui_start() {
    // Driver and fonts are linked in, so nothing is read from disk; whether
    // they registered shows up in initgraph's result anyway.
    bgi::registerbgidriver(bgi::egavga_driver);
    bgi::registerbgifont(bgi::small_font);
    bgi::registerbgifont(bgi::triplex_font);

    dos::puts("Fenjo version 2.1--Nice to meet you.");
    dos::puts("Examining your graphics device...");

    int result = -1;
    int driver = bgi::DETECT;
    int mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver == bgi::VGA) {
        mode = bgi::VGAHI;
        bgi::initgraph(&driver, &mode, "");
        if (bgi::graphresult() == bgi::grOk) result = 0;
    }

    // Whatever happened, no control is left over from before.
    for (ButtonSlot& slot : button_table) slot.flags = 0;
    return result;
}

void gui_reset_for_tests() {
    dialog_window = DialogWindow{};
    button_table = {};
    menu_table = MenuTable{};
    if (dos::mouse_driver_installed()) mouse_reset();
}

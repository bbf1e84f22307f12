// The about box: the game's title, one stone of every colour and the credits,
// shown at start-up and for "About varlo...".
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

void about_box() {
    // Without memory for the screen under it, the box would be drawn for
    // good over the board: show nothing instead.
    if (window_open(100, 100, 440, 100) != 0) return;

    // A second frame three pixels inside the window's own.
    bgi::setlinestyle(bgi::SOLID_LINE, 0, bgi::NORM_WIDTH);
    bgi::setcolor(bgi::WHITE);
    bgi::rectangle(103, 103, 537, 197);

    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    window_print("Varlo\n", 25, 10);

    // Colour i with symbol i: pictures 0, 7, 14, 21, 28, 35.
    for (int i = 0; i < 6; ++i) stone_draw_at(7 * i, 230 + 50 * i, 110);

    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    window_print("A game by Dravik\n", 15, -1);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 4);
    window_print("\n", -1, -1);
    window_print("Copyright (c) 1996 Dravik. All rights reserved.\n", 10, -1);
    window_print("Presented by Quorwell, Inc. ", 10, -1);
    window_print("     (Click the mouse to continue.)", -1, -1);

    // The pointer stays hidden, as the reset and the command input leave it.
    std::int16_t x = 0, y = 0;
    while (mouse_poll(x, y) == 0 && !dos::kbhit()) {
    }
    while (mouse_poll(x, y) != 0) {
    }
    // Kept on purpose: a key that closes the box is not read, so it reaches
    // the command input next (Esc there asks whether to quit).

    window_close();
}

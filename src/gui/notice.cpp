// The one-second notice: a line of text in the dialog window, shown the way
// the saved game's restoring notice is, for news the player must not miss.
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"

int window_notice(const char* text) {
    if (window_open(110, 100, 400, 50) != 0) return -1;
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::setcolor(bgi::WHITE);
    window_print(text, -1, -1);
    dos::sleep(1);
    window_close();
    return 0;
}

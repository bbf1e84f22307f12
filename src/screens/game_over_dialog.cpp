// The game-over dialog: a win when the bag is empty, otherwise the news that
// the next stone fits nowhere.
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"

void game_over_dialog(int won) {
    // Keys typed during the last placement must not close the dialog unseen.
    while (dos::kbhit()) dos::getch();

    if (window_open(100, 100, 300, 130) != 0) return;  // no room to save the board
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    window_print(won == 1 ? "Congratulations... You win!" : "No more moves!", -1, -1);
    button_add(won == 1 ? "Yaay!" : "Darn!", 1, BUTTON_PUSH, GAME_OVER_BUTTON_X,
               GAME_OVER_BUTTON_Y);

    mouse_show();
    for (;;) {
        std::int16_t x = 0, y = 0;
        while (mouse_poll(x, y) == 0 && !dos::kbhit()) {
        }
        while (mouse_poll(x, y) != 0) {
        }
        if (button_hit(x, y) != 0 || dos::kbhit()) break;
    }
    // Kept on purpose: the closing key is not read, so it becomes the first
    // key of the name entry that follows a qualifying result.
    mouse_hide();
    window_close();
}

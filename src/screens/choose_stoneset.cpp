// The stone-set chooser: browses the *.set files of the current directory
// with a preview of six stones, and makes one the current stone set.
#include <cstring>

#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

ChooserState chooser{};

// The chooser's codes: its button ids, and what its keys stand for.
enum ChooserCode : int {
    CHOOSE_NONE = 0,
    CHOOSE_PREV = 1,
    CHOOSE_NEXT = 2,
    CHOOSE_OK = 3,
    CHOOSE_CANCEL = 4
};

static void collect_names() {
    chooser.count = 0;
    dos::ffblk block;
    int found = dos::findfirst("*.set", &block, dos::FA_NORMAL);
    while (found == 0 && chooser.count < CHOOSER_NAMES) {
        // The search never returns a name longer than 12 characters.
        auto& name = chooser.names[chooser.count];
        name.fill('\0');
        for (int i = 0; i < CHOOSER_NAME_SIZE - 1 && block.ff_name[i] != '\0'; ++i) {
            name[i] = block.ff_name[i];
        }
        ++chooser.count;
        found = dos::findnext(&block);
    }
}

static int key_code(int key) {
    switch (key) {
        case '<':
            return CHOOSE_PREV;
        case '>':
            return CHOOSE_NEXT;
        // Kept on purpose: Ok is the line feed (10); Enter (13) means nothing
        // here and acts as a click where the pointer is.
        case dos::CODE_LINE_FEED:
            return CHOOSE_OK;
        case dos::CODE_ESC:
            return CHOOSE_CANCEL;
        default:
            return CHOOSE_NONE;
    }
}

using Pictures = decltype(StoneSet::pictures);

// The pictures of the set in force as the chooser found them.
static Pictures pictures_in_force;

// Puts the set in force back from its file. Should the file have gone
// meanwhile, the pictures it had when the chooser opened come back instead of
// the last candidate's, so the board never shows a set that is not in force.
static void restore_set_in_force() {
    if (stoneset_load(stone_set.file_name) != 0) stone_set.pictures = pictures_in_force;
}

static void draw_candidate() {
    for (int i = 0; i < 6; ++i) stone_draw_at(7 * i, 160 + 50 * i, 150);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(90, 210, 430, 222);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    bgi::setcolor(bgi::WHITE);
    window_print(chooser.names[chooser.current].data(), 180, 110);
}

void choose_stoneset() {
    collect_names();
    if (chooser.count == 0) return;

    if (window_open(80, 100, 440, 220) != 0) return;  // no room to save the board
    pictures_in_force = stone_set.pictures;
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    window_print("Choose a new stoneset:", -1, -1);
    button_add("< Prev", CHOOSE_PREV, BUTTON_PUSH, 90, 290);
    button_add("Next >", CHOOSE_NEXT, BUTTON_PUSH, 180, 290);
    button_add("Ok", CHOOSE_OK, BUTTON_PUSH, 400, 290);
    button_add("Cancel", CHOOSE_CANCEL, BUTTON_PUSH, 440, 290);

    chooser.current = 0;
    chooser.done = 0;
    while (!chooser.done) {
        // A candidate that cannot be opened leaves the pictures from before.
        const bool readable = stoneset_load(chooser.names[chooser.current].data()) == 0;
        draw_candidate();

        switch (wait_for_choice(key_code)) {
            case CHOOSE_NONE:
                break;
            case CHOOSE_PREV:
                chooser.current = static_cast<std::int16_t>(
                    chooser.current == 0 ? chooser.count - 1 : chooser.current - 1);
                break;
            case CHOOSE_NEXT:
                chooser.current = static_cast<std::int16_t>(
                    chooser.current == chooser.count - 1 ? 0 : chooser.current + 1);
                break;
            case CHOOSE_OK:
                // An unreadable name never becomes the set in force: its pictures
                // are not the ones on show, and a saved game would name a set
                // that cannot be loaded. Ok on it cancels.
                if (readable) {
                    std::memcpy(stone_set.file_name, chooser.names[chooser.current].data(),
                                CHOOSER_NAME_SIZE);
                } else {
                    restore_set_in_force();
                }
                chooser.done = 1;
                break;
            default:
                restore_set_in_force();
                chooser.done = 1;
                break;
        }
    }

    window_close();
}

// The name entry at the end of a game that earned a place in the hall of
// fame: "Congratulations!", a name line of up to 25 characters, and "Save";
// and the result held for it, which a close of the program still stores.
#include <cstdint>
#include <cstring>

#include "game/game.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "screens/screens.h"

NameEntry name_entry{};

namespace {

constexpr int NAME_LIMIT = HOF_TYPED_NAME_LIMIT;
constexpr int SAVE_ID = 1;
constexpr int CENTRE_X = 300;
constexpr const char* ANONYMOUS = "Anonymous";

// The name line's bar. A name never lights a pixel outside it, so nothing of
// it is left behind by Backspace or by the window's closing.
constexpr int NAME_BAR_LEFT = 90;
constexpr int NAME_BAR_RIGHT = 510;
constexpr int NAME_BAR_TOP = 200;
constexpr int NAME_BAR_BOTTOM = 240;

void draw_centred(int y, const char* text) {
    bgi::outtextxy(CENTRE_X - bgi::textwidth(text) / 2, y, text);
}

// The name centred on the bar. Twenty-five wide letters are wider than the
// bar: such a name ends at the bar's right edge, so the letter just typed is
// in view, and is cut at its left edge.
void redraw_name_line(const NameEntry& entry) {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(NAME_BAR_LEFT, NAME_BAR_TOP, NAME_BAR_RIGHT, NAME_BAR_BOTTOM);
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const int width = bgi::textwidth(entry.name);
    int x = CENTRE_X - width / 2;
    if (x + width - 1 > NAME_BAR_RIGHT) x = NAME_BAR_RIGHT - width + 1;
    bgi::outtextxy_within(x, NAME_BAR_TOP, entry.name, NAME_BAR_LEFT, NAME_BAR_RIGHT);
}

// Until a button is down or a key waits, then until every button is up; the
// position of the release is kept for the hit test.
void wait_for_input(std::int16_t& x, std::int16_t& y) {
    mouse_show();
    while (mouse_poll(x, y) == 0 && !dos::kbhit()) {
    }
    while (mouse_poll(x, y) != 0) {
    }
    mouse_hide();
}

// hof_insert's answer for the result stored last; below 0 when it is lost.
int stored = 0;

void store(const char* name) {
    // No longer held before the write begins: one result makes one entry.
    name_entry.held = 0;
    // A failed write keeps the old file; the player hears of it once the
    // window has closed.
    stored = hof_insert(name, game.score, bag_left(), game.quad_count);
}

int current_game_won() {
    return bag_left() == 0 ? 1 : 0;
}

void take_key(NameEntry& entry, int code) {
    if (code == dos::CODE_BACKSPACE) {
        if (entry.length > 0) {
            entry.name[--entry.length] = '\0';
            redraw_name_line(entry);
        }
    } else if (code == dos::CODE_ENTER) {
        store(entry.name);  // kept on purpose: as typed, even empty
        entry.done = true;
    } else if (code == dos::CODE_ESC) {
        store(ANONYMOUS);  // whatever was typed
        entry.done = true;
    } else if (code >= 32 && code <= 126) {
        if (entry.length >= NAME_LIMIT) {
            beep_click();
        } else {
            entry.name[entry.length++] = static_cast<char>(code);
            entry.name[entry.length] = '\0';
            redraw_name_line(entry);
        }
    } else {
        // The 0 before a cursor or function key's second code, and any other
        // code: the line is drawn again, unchanged.
        redraw_name_line(entry);
    }
}

}  // namespace

void hof_hold_result(int disqualified) {
    name_entry = NameEntry{};
    stored = 0;
    name_entry.held = disqualified == 1 ? 0 : 1;
}

int hof_enter_name(int disqualified) {
    name_entry = NameEntry{};
    stored = 0;
    if (disqualified == 1) return 0;
    if (hof_qualifies(game.score, current_game_won()) == 0) return 0;
    // From here a close of the program stores what has been typed.
    name_entry.held = 1;

    if (window_open(80, 100, 440, 220) != 0) {
        // No memory to save the screen under the window, so no name can be
        // asked for; the result is kept all the same rather than lost.
        store(ANONYMOUS);
        hof_tell_failed_insert();
        return stored < 0 ? -1 : 0;
    }
    button_add("Save", SAVE_ID, BUTTON_PUSH, 440, 290);

    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 5);
    draw_centred(110, "Congratulations!");
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    draw_centred(160, "Please type your name and press enter.");
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);

    // The entry waits for typed text: a touch screen shows its keyboard.
    const dos::TextEntry typing;
    NameEntry& entry = name_entry;
    while (!entry.done) {
        std::int16_t x = 0, y = 0;
        wait_for_input(x, y);
        // A key waiting when the entry opened, such as the one that closed the
        // game-over dialog, is taken as the first key.
        if (dos::kbhit()) {
            take_key(entry, dos::getch());
        } else if (button_hit(x, y) == SAVE_ID) {
            store(entry.length == 0 ? ANONYMOUS : entry.name);
            entry.done = true;
        }
    }
    window_close();
    hof_tell_failed_insert();
    return stored < 0 ? -1 : 0;
}

int hof_store_held_result() {
    if (name_entry.held == 1) {
        name_entry.held = 0;
        // Kept on purpose: nothing typed is "Anonymous", as with "Save", not
        // the empty name that Enter stores.
        if (hof_qualifies(game.score, current_game_won()) != 0)
            store(name_entry.length == 0 ? ANONYMOUS : name_entry.name);
    }
    return stored < 0 ? -1 : 0;
}

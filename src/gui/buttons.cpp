// The table of ten controls: push buttons, captions, hot spots, radio marks
// and check boxes, drawn at a computed size and hit-tested by their creator's id.
#include <cstring>

#include "gui/gui.h"
#include "platform/graphics.h"

// Each control lives in a fixed slot whose flags carry its state: button_add claims the lowest
// free slot, measures it and draws it, drawing makes it hittable, hiding ends that, and
// button_free gives the slot back. Callers change a control through its slot index but learn of a
// click through its id. The table is shared with window_close, which frees the slots marked
// BUTTON_OWNED, so an index kept past that point may later name another control.
std::array<ButtonSlot, BUTTON_SLOTS> button_table{};

static bool slot_valid(int slot) {
    return slot >= 0 && slot < BUTTON_SLOTS;
}

static bool slot_in_use(int slot) {
    return slot_valid(slot) && (button_table[slot].flags & BUTTON_IN_USE) != 0;
}

static void select_caption_font() {
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
}

int button_add(const char* caption, int id, int kind, int x, int y) {
    int slot = 0;
    while (slot < BUTTON_SLOTS && (button_table[slot].flags & BUTTON_IN_USE)) ++slot;
    if (slot == BUTTON_SLOTS) return -1;

    ButtonSlot& b = button_table[slot];
    b.kind = static_cast<std::int16_t>(kind);
    b.id = static_cast<std::int16_t>(id);
    b.x = static_cast<std::int16_t>(x);
    b.y = static_cast<std::int16_t>(y);
    // Clearing first and copying at most 39 characters keeps the caption NUL-terminated; a null
    // caption stays empty.
    std::memset(b.caption, 0, sizeof b.caption);
    if (caption != nullptr) std::strncpy(b.caption, caption, sizeof b.caption - 1);
    // A plain assignment, so no checked, owned or shown bit survives from the slot's last user.
    b.flags = BUTTON_IN_USE;

    if (kind == BUTTON_PUSH || kind == BUTTON_CAPTION) {
        select_caption_font();
        // The stored, possibly shortened caption is measured, so the font must be selected first.
        // Text 60 pixels wide gives a width of 70, since draw_caption starts 5 pixels in.
        b.width = static_cast<std::int16_t>(bgi::textwidth(b.caption) + 10);
        b.height = 21;
    } else {
        b.width = 10;
        b.height = 10;
    }
    // Ownership is decided here alone, so a window must be open before the buttons that should
    // close with it are added.
    if (window_is_open()) b.flags |= BUTTON_OWNED;

    button_draw(slot);
    return slot;
}

static void draw_caption(const ButtonSlot& b) {
    bgi::setcolor(bgi::WHITE);
    select_caption_font();
    bgi::outtextxy(b.x + 5, b.y, b.caption);
}

int button_draw(int slot) {
    if (!slot_in_use(slot)) return -1;
    ButtonSlot& b = button_table[slot];
    const int r = b.x + b.width;
    const int bottom = b.y + b.height;
    const bool checked = (b.flags & BUTTON_CHECKED) != 0;

    switch (b.kind) {
        case BUTTON_PUSH:
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTBLUE);
            bgi::bar(b.x, b.y, r, bottom);
            bgi::setcolor(bgi::WHITE);
            bgi::rectangle(b.x, b.y, r, bottom);
            draw_caption(b);
            break;
        case BUTTON_CAPTION:
            draw_caption(b);
            break;
        case BUTTON_RADIO: {
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
            bgi::bar(b.x, b.y, r, bottom);
            bgi::setcolor(bgi::WHITE);
            const int cx = (b.x + r) / 2;
            const int cy = (b.y + bottom) / 2;
            bgi::circle(cx, cy, 5);
            if (checked) bgi::circle(cx, cy, 3);
            break;
        }
        case BUTTON_CHECKBOX:
            bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
            bgi::bar(b.x, b.y, r, bottom);
            bgi::setcolor(bgi::WHITE);
            bgi::rectangle(b.x, b.y, r, bottom);
            if (checked) {
                bgi::line(b.x, b.y, r, bottom);
                bgi::line(r, b.y, b.x, bottom);
            }
            break;
        default:  // a hot spot, or a kind we do not know: nothing to see
            break;
    }
    // Set for a hot spot too, although nothing is painted: button_slot_hit ignores a control
    // without this bit.
    b.flags |= BUTTON_SHOWN;
    return 0;
}

int button_hide(int slot) {
    if (!slot_in_use(slot)) return -1;
    ButtonSlot& b = button_table[slot];
    // Kept on purpose: the area goes blue, the dialog window's colour,
    // whatever lies beneath; outside a window the caller paints over the
    // patch itself.
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(b.x, b.y, b.x + b.width, b.y + b.height);
    b.flags &= static_cast<std::uint16_t>(~BUTTON_SHOWN);
    return 0;
}

int button_free(int slot) {
    if (!slot_in_use(slot)) return -1;
    // Hiding must come before the bit is cleared, because button_hide refuses a slot that is not
    // in use.
    button_hide(slot);
    button_table[slot].flags &= static_cast<std::uint16_t>(~BUTTON_IN_USE);
    return 0;
}

// A 10 by 10 box at x = 100 is hit from 101 to 109.
int button_slot_hit(int slot, int x, int y) {
    if (!slot_in_use(slot)) return 0;
    const ButtonSlot& b = button_table[slot];
    if (!(b.flags & BUTTON_SHOWN)) return 0;
    // Strictly inside: the frame lines do not count.
    return (b.x < x && x < b.x + b.width && b.y < y && y < b.y + b.height) ? 1 : 0;
}

// Kept on purpose: a control with id 0 cannot be told from a miss; the game
// gives none that id.
int button_hit(int x, int y) {
    for (int slot = 0; slot < BUTTON_SLOTS; ++slot) {
        // Where controls overlap, the lowest slot wins, whichever was drawn last.
        if (button_slot_hit(slot, x, y)) return button_table[slot].id;
    }
    return 0;
}

int button_set_state(int slot, int state) {
    if (!slot_valid(slot)) return -1;
    ButtonSlot& b = button_table[slot];
    if (state != 0) {
        b.flags |= BUTTON_CHECKED;
    } else {
        b.flags &= static_cast<std::uint16_t>(~BUTTON_CHECKED);
    }
    // The flag is changed before this pair runs, because button_draw paints the mark from it.
    button_hide(slot);
    button_draw(slot);
    return state;
}

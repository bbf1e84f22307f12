// The table of ten menus: bars and strips laid out side by side, pull-downs
// and columns one item under the other; each saves the screen under it while
// it is open and answers the code of the item under a point.
#include <algorithm>
#include <cstring>
#include <new>
#include <span>

#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/pointer_hints.h"

// Lays out, draws and hit-tests the menus, all kept in one shared table. menu_add measures the
// texts, settles the size and appends a slot, whose index is the handle for the other calls.
// menu_open saves the pixels underneath before it paints, and menu_close puts them back; the saved
// buffer doubles as the open flag. Item positions are not stored: drawing, hit test and anchor
// each walk the text widths again, so all must use the same font and step.
MenuTable menu_table{};

// Side by side, each item takes its text's width and this much air.
static constexpr int ITEM_GAP = 20;

static bool menu_valid(int menu) {
    return menu >= 0 && menu < menu_table.menu_count;
}

static bool horizontal(const MenuSlot& m) {
    return m.kind == MENU_STRIP || m.kind == MENU_BAR;
}

static bool vertical(const MenuSlot& m) {
    return m.kind == MENU_PULLDOWN || m.kind == MENU_COLUMN;
}

// Text widths depend on the current font, which other drawing may have changed, so this runs
// before measuring as well as before drawing.
static void select_menu_font() {
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
}

// The measured width of an item, a leading '~' included.
static int item_width(const MenuSlot& m, int item) {
    return bgi::textwidth(m.texts[item]);
}

static bool item_disabled(const MenuSlot& m, int item) {
    return m.texts[item][0] == '~';
}

// A "-" in a bar or strip is ordinary text. menu_hit does not treat a separator specially, so a
// code of 0 is what makes it inert.
static bool item_separator(const MenuSlot& m, int item) {
    return vertical(m) && std::strcmp(m.texts[item], "-") == 0;
}

int menu_add(const char* const* texts, const std::int16_t* codes, int kind, int x, int y, int width,
             int height) {
    if (menu_table.menu_count >= MENU_SLOTS) return -1;

    // Built aside and moved into the table last, so a refused menu leaves the table untouched. The
    // zeroed texts also keep a caption cut to 39 characters terminated.
    MenuSlot m{};
    m.kind = static_cast<std::int16_t>(kind);
    m.x = static_cast<std::int16_t>(x);
    m.y = static_cast<std::int16_t>(y);
    select_menu_font();

    int n = 0;
    int widest = 0;
    int total = 0;
    for (; texts != nullptr && texts[n] != nullptr; ++n) {
        // Reached only when an eleventh text exists; exactly ten followed by nullptr pass.
        if (n == MENU_ITEMS) return -1;
        m.codes[n] = codes != nullptr ? codes[n] : 0;
        std::strncpy(m.texts[n], texts[n], sizeof m.texts[n] - 1);
        const int w = item_width(m, n);
        widest = std::max(widest, w);
        total += w;
    }
    m.item_count = static_cast<std::int16_t>(n);

    switch (kind) {
        case MENU_STRIP:
            // Widths 40, 32 and 48 give 10 + 120 + 40 = 170: the last text starts at 117 and ends
            // at 165, leaving 5 pixels of air as on the left.
            if (width == 0) width = 10 + total + ITEM_GAP * std::max(n - 1, 0);
            height = MENU_ITEM_HEIGHT;
            break;
        case MENU_PULLDOWN:
            width = widest + 10;
            if (height == 0) height = MENU_ITEM_HEIGHT * n;
            break;
        case MENU_BAR:
            width = bgi::getmaxx() - x;
            height = MENU_ITEM_HEIGHT;
            break;
        case MENU_COLUMN:
            width = widest + 10;
            height = bgi::getmaxy() - y;
            break;
        default:
            break;
    }
    m.width = static_cast<std::int16_t>(width);
    m.height = static_cast<std::int16_t>(height);

    const int index = menu_table.menu_count;
    menu_table.slots[index] = std::move(m);
    ++menu_table.menu_count;
    return index;
}

static void draw_item_text(const char* text, int x, int y) {
    if (text[0] == '~') {
        bgi::setcolor(bgi::LIGHTBLUE);
        bgi::outtextxy(x, y, text + 1);
    } else {
        bgi::setcolor(bgi::WHITE);
        bgi::outtextxy(x, y, text);
    }
}

int menu_open(int menu) {
    if (!menu_valid(menu)) return -1;
    MenuSlot& m = menu_table.slots[menu];
    // A bar placed right of the screen gets here with a negative width, since menu_add subtracts x
    // from the last column.
    if (m.width < 0 || m.height < 0) return -1;
    const int right = m.x + m.width;
    const int bottom = m.y + m.height;
    const unsigned size = bgi::imagesize(m.x, m.y, right, bottom);
    if (size == bgi::IMAGE_TOO_LARGE) return -1;
    // Opening twice would save the menu's own pixels as the background and lose the real ones.
    if (m.saved_background) return -1;

    std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[size]);
    if (!buffer) return -1;
    bgi::getimage(m.x, m.y, right, bottom, std::span<std::uint8_t>(buffer.get(), size));
    m.saved_background = std::move(buffer);
    m.saved_size = static_cast<std::uint16_t>(size);

    select_menu_font();
    bgi::setcolor(bgi::WHITE);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::setlinestyle(bgi::SOLID_LINE, 0, bgi::NORM_WIDTH);
    bgi::bar(m.x, m.y, right, bottom);
    bgi::rectangle(m.x, m.y, right, bottom);

    if (horizontal(m)) {
        int left = m.x;
        for (int i = 0; i < m.item_count; ++i) {
            draw_item_text(m.texts[i], left + 5, m.y);
            left += item_width(m, i) + ITEM_GAP;
        }
    } else if (vertical(m)) {
        dos::pointer_hint_pulldown(m.x, m.y, right, bottom, MENU_ITEM_HEIGHT);  // for a pad's d-pad
        for (int i = 0; i < m.item_count; ++i) {
            const int top = m.y + MENU_ITEM_HEIGHT * i;
            if (item_separator(m, i)) {
                // A disabled item drawn just before leaves the colour light blue.
                bgi::setcolor(bgi::WHITE);
                bgi::line(m.x, top + 10, right, top + 10);
            } else {
                draw_item_text(m.texts[i], m.x + 5, top);
            }
        }
    }
    return 0;
}

// Puts back the pixels as they were at opening, so overlapping menus must be closed in the reverse
// order of opening.
int menu_close(int menu) {
    if (!menu_valid(menu)) return -1;
    MenuSlot& m = menu_table.slots[menu];
    if (!m.saved_background) return -1;
    bgi::putimage(m.x, m.y, std::span<const std::uint8_t>(m.saved_background.get(), m.saved_size),
                  bgi::COPY_PUT);
    m.saved_background.reset();
    m.saved_size = 0;
    if (vertical(m)) dos::pointer_hint_pulldown_closed();
    return 0;
}

// Works from the stored position and size whether or not the menu is open; a caller that cares
// asks menu_is_open.
int menu_hit(int menu, int px, int py) {
    if (!menu_valid(menu)) return 0;
    const MenuSlot& m = menu_table.slots[menu];
    const int n = m.item_count;
    if (n == 0) return 0;
    if (px < m.x || px > m.x + m.width || py < m.y || py > m.y + m.height) return 0;
    select_menu_font();

    int hit = -1;
    if (horizontal(m)) {
        int left = m.x;
        for (int k = 0; k < n; ++k) {
            // The gap belongs to the item on its left: with x 0 and widths 40 and 32, the first
            // item takes 0 to 59 and the second starts at 60.
            const int next = left + item_width(m, k) + ITEM_GAP;
            // The last item also owns its closing boundary.
            if (left <= px && (px < next || (k == n - 1 && px == next))) {
                hit = k;
                break;
            }
            left = next;
        }
    } else if (vertical(m)) {
        for (int k = 0; k < n; ++k) {
            // The menu's top line belongs to no item: with y 0 the rows are 1 to 21, then 22 to
            // 42.
            if (m.y + MENU_ITEM_HEIGHT * k < py && py <= m.y + MENU_ITEM_HEIGHT * (k + 1)) {
                hit = k;
                break;
            }
        }
    }
    if (hit < 0 || item_disabled(m, hit)) return 0;
    return m.codes[hit];
}

void menu_item_anchor(int menu, int item, std::int16_t& ax, std::int16_t& ay) {
    select_menu_font();
    if (!menu_valid(menu)) return;
    const MenuSlot& m = menu_table.slots[menu];
    // Items one under the other have no such anchor; ax and ay keep the caller's values.
    if (vertical(m)) return;
    int left = m.x;
    for (int i = 0; i < std::min(item, static_cast<int>(m.item_count)); ++i) {
        left += item_width(m, i) + ITEM_GAP;
    }
    ax = static_cast<std::int16_t>(left);
    ay = static_cast<std::int16_t>(m.y + m.height);
}

ScreenPoint menu_item_point(int menu, int item) {
    if (!menu_valid(menu)) return ScreenPoint{-1, -1};
    const MenuSlot& m = menu_table.slots[menu];
    if (item < 0 || item >= m.item_count) return ScreenPoint{-1, -1};
    if (vertical(m)) {
        return ScreenPoint{
            static_cast<std::int16_t>(m.x + 15),
            static_cast<std::int16_t>(m.y + MENU_ITEM_HEIGHT * item + MENU_ITEM_HEIGHT / 2 + 1)};
    }
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    menu_item_anchor(menu, item, left, bottom);
    return ScreenPoint{static_cast<std::int16_t>(left + 8),
                       static_cast<std::int16_t>(m.y + MENU_ITEM_HEIGHT / 2)};
}

int menu_move(int menu, int x, int y) {
    if (!menu_valid(menu)) return -1;
    MenuSlot& m = menu_table.slots[menu];
    const bool was_open = m.saved_background != nullptr;
    // Must come before the new position is stored, because menu_close restores the background at
    // m.x, m.y.
    if (was_open) menu_close(menu);
    m.x = static_cast<std::int16_t>(x);
    m.y = static_cast<std::int16_t>(y);
    if (was_open) menu_open(menu);
    return 0;
}

int menu_is_open(int menu) {
    if (!menu_valid(menu)) return 0;
    return menu_table.slots[menu].saved_background ? 1 : 0;
}

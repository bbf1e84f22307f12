// The game's small graphical toolkit: graphics and pointer start-up, the one
// dialog window with flowed text, a table of buttons, a table of menus and a
// yes/no question. Everything is drawn through the graphics interface.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

// --- graphics and pointer start-up ------------------------------------------
// Prints the banner, requires VGA, enters 640 x 480 x 16; 0 or -1.
int gui_start();
// 0 when there is no pointer driver; else the driver's reset status (-1).
int mouse_reset();
void mouse_show();
void mouse_hide();
// The button state (bit 0 left, 1 right, 2 middle); writes the position.
std::int16_t mouse_poll(std::int16_t& x, std::int16_t& y);

// --- dialog window -----------------------------------------------------------
struct DialogWindow {
    std::unique_ptr<std::uint8_t[]> saved_background;  // present exactly while open
    std::uint16_t saved_size;
    std::int16_t x, y, width, height;
    std::int16_t cursor_x, cursor_y;
};
extern DialogWindow dialog_window;

int window_open(int x, int y, int width, int height);
int window_close();
int window_is_open();
int window_print(const char* text, int x, int y);
// Shows text in the window at (110, 100), 400 x 50, in the small font at
// size 6, for one second, and puts the screen back: 0, or -1 when the window
// could not open (another is open, no memory).
int window_notice(const char* text);

// --- buttons -----------------------------------------------------------------
enum ButtonKind : std::int16_t {
    BUTTON_PUSH = 0,
    BUTTON_CAPTION = 1,
    BUTTON_HOTSPOT = 2,
    BUTTON_RADIO = 3,
    BUTTON_CHECKBOX = 4,
};
enum ButtonFlag : std::uint16_t {
    BUTTON_IN_USE = 1,
    BUTTON_CHECKED = 2,
    BUTTON_OWNED = 4,
    BUTTON_SHOWN = 8,
};
inline constexpr int BUTTON_SLOTS = 10;
struct ButtonSlot {
    std::int16_t kind;
    std::int16_t id;
    char caption[40];
    std::int16_t x, y, width, height;
    std::uint16_t flags;
};
extern std::array<ButtonSlot, BUTTON_SLOTS> button_table;

// caption may be nullptr for kinds 2 to 4. The slot index, or -1 when full.
int button_add(const char* caption, int id, int kind, int x, int y);
// These three answer 0, or -1 for a slot outside 0..9 or not in use.
int button_draw(int slot);
int button_hide(int slot);  // paints the area blue, the window's colour
int button_free(int slot);
// The id of the first shown control strictly inside whose frame (x, y)
// lies, 0 when none.
int button_hit(int x, int y);
// 1 when (x, y) lies strictly inside the shown control in slot, else 0.
int button_slot_hit(int slot, int x, int y);
// Checks or clears, then shows the control; answers state, or -1 for a slot
// outside 0..9.
int button_set_state(int slot, int state);

// --- menus -------------------------------------------------------------------
enum MenuKind : std::int16_t {
    MENU_STRIP = 0,
    MENU_PULLDOWN = 1,
    MENU_BAR = 2,
    MENU_COLUMN = 3,
};
inline constexpr int MENU_SLOTS = 10;
inline constexpr int MENU_ITEMS = 10;
// One item's height: a bar's or strip's whole height, a pull-down's row.
inline constexpr int MENU_ITEM_HEIGHT = 21;
struct MenuSlot {
    std::int16_t kind;
    std::int16_t item_count;
    std::array<std::int16_t, MENU_ITEMS> codes;
    char texts[MENU_ITEMS][40];
    std::unique_ptr<std::uint8_t[]> saved_background;  // present exactly while open
    std::uint16_t saved_size;
    std::int16_t x, y, width, height;
};
struct MenuTable {
    std::int16_t menu_count;
    std::array<MenuSlot, MENU_SLOTS> slots;
};
extern MenuTable menu_table;

// texts: ended by a nullptr entry; codes: one per text. The index, or -1.
int menu_add(const char* const* texts, const std::int16_t* codes, int kind, int x, int y, int width,
             int height);
// A menu not yet created is refused: -1, or 0 where the answer is a code or
// a flag; menu_item_anchor then writes nothing.
int menu_open(int menu);
int menu_close(int menu);
// The code of the enabled item under (px, py), else 0.
int menu_hit(int menu, int px, int py);
// The left end of a side-by-side item and the menu's bottom edge.
void menu_item_anchor(int menu, int item, std::int16_t& ax, std::int16_t& ay);
// A point of the screen.
struct ScreenPoint {
    std::int16_t x;
    std::int16_t y;
};
// Where a click picks an item: just right of its text's left end, half-way
// down its row. {-1, -1} for a menu or an item that does not exist.
ScreenPoint menu_item_point(int menu, int item);
int menu_move(int menu, int x, int y);
int menu_is_open(int menu);

// --- the whole screen kept -------------------------------------------------------
// What a view that takes over the whole screen (a replay on the board) puts
// back when it is done: the screen as it was when this was made, pixel for
// pixel. Without the memory for it, kept() is false and restore does nothing.
class SavedScreen {
public:
    SavedScreen();
    bool kept() const;
    void restore() const;

private:
    static constexpr int STRIP_ROWS = 160;  // 640 x 160 saves in 51,206 bytes
    static constexpr int STRIPS = 3;
    std::array<std::unique_ptr<std::uint8_t[]>, STRIPS> strips_;
    std::array<unsigned, STRIPS> sizes_{};
};

// --- the dialogs' wait for the player ---------------------------------------------
// Shows the pointer, waits for a press or a key, then for the release, and
// hides the pointer. A key is read and turned into a code by key_code; a
// click, or a key whose code is 0, answers button_hit at the release.
int wait_for_choice(int (*key_code)(int key));
// Waits at most ms for a press or a key, looking every few milliseconds: 1
// as soon as a button is down or a key waits (neither is taken), else 0. The
// pointer is left as it is.
int wait_for_input(unsigned ms);

// --- yes/no question -----------------------------------------------------------
// The top-left corners of the question's two buttons.
inline constexpr int YES_NO_FIRST_X = 110;
inline constexpr int YES_NO_SECOND_X = 320;
inline constexpr int YES_NO_BUTTONS_Y = 200;
// 1 when the player chose the first answer, 0 for the second.
int ask_yes_no(const char* message, const char* yes_caption, const char* no_caption);

// Back to the state of a freshly started program (tables free, window
// closed, pointer level as after a reset). For tests.
void gui_reset_for_tests();

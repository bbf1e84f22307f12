// The menu table: creation limits, the size of each kind, the hit bands of
// bars and pull-downs, disabled items and separators, and the screen saved
// under an open menu.
#include <climits>

#include "gui_fixture.h"

namespace {

// Builds menus from a text list ended by nullptr and a parallel list of codes, and checks them
// through menu_table, menu_hit and the pixels on the screen. menu_add returns an index, which the
// other menu calls take; a menu is hit-tested by its stored geometry, so the hit tests need no
// menu_open. Tests that draw copy the whole screen before opening and compare it after closing,
// which makes a stray pixel fail them. Expected positions come from tw plus fixed margins, so they
// follow the font and are not pinned numbers.
class MenuTest : public GuiTest {
protected:
    // textwidth measures in the current style, so the style is set again before each measurement;
    // drawing done in between cannot shift the expected widths.
    static int tw(const char* s) {
        bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
        return bgi::textwidth(s);
    }
};

// No item count is passed to menu_add: the nullptr ends the list, and code i belongs to text i.
const char* const BAR_TEXTS[] = {"Help", "Game", "Options", nullptr};
const std::int16_t BAR_CODES[] = {101, 102, 103};
// One item of each sort: a plain one, one disabled by its leading '~', and the separator "-". The
// separator's code is 0, the same answer menu_hit gives for a miss.
const char* const PULL_TEXTS[] = {"New game", "~Take back", "-", nullptr};
const std::int16_t PULL_CODES[] = {11, 12, 0};

TEST_F(MenuTest, TenItemsAcceptedElevenRefused) {
    const char* ten[11] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", nullptr};
    const char* eleven[12] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", nullptr};
    // Long enough for the eleven-item list too, so that list is refused for its item count and not
    // for missing codes.
    const std::int16_t codes[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_EQ(menu_add(ten, codes, MENU_PULLDOWN, 0, 30, 0, 0), 0);
    EXPECT_EQ(menu_table.slots[0].item_count, 10);
    EXPECT_EQ(menu_add(eleven, codes, MENU_PULLDOWN, 0, 30, 0, 0), -1);
    EXPECT_EQ(menu_table.menu_count, 1);
    // The refused menu used up no slot: the next one gets index 1, right after the first.
    EXPECT_EQ(menu_add(ten, codes, MENU_STRIP, 0, 30, 0, 0), 1);
    EXPECT_EQ(menu_table.menu_count, 2);
}

TEST_F(MenuTest, EleventhMenuRefused) {
    for (int i = 0; i < MENU_SLOTS; ++i) {
        EXPECT_EQ(menu_add(BAR_TEXTS, BAR_CODES, MENU_STRIP, 0, 30 * i, 0, 0), i);
    }
    EXPECT_EQ(menu_add(BAR_TEXTS, BAR_CODES, MENU_STRIP, 0, 0, 0, 0), -1);
    EXPECT_EQ(menu_table.menu_count, MENU_SLOTS);
}

// A bar gets the full width and 21 rows whatever is passed. A strip takes a given width but
// ignores the height (400 x 50 becomes 400 x 21), while a pull-down ignores the width and takes
// the height (300 x 100 becomes widest x 100). Left at 0, the pull-down's height is 21 per item, 3
// * 21 = 63. A column at y = 100 reaches the last row, 479 - 100 = 379. Kind 9 keeps both given
// numbers.
TEST_F(MenuTest, SizesByKind) {
    const int help = tw("Help"), game = tw("Game"), options = tw("Options");
    const int bar = menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    const int strip = menu_add(BAR_TEXTS, BAR_CODES, MENU_STRIP, 10, 30, 0, 0);
    const int fixed_strip = menu_add(BAR_TEXTS, BAR_CODES, MENU_STRIP, 10, 30, 400, 50);
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    const int tall_pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 300, 100);
    const int column = menu_add(PULL_TEXTS, PULL_CODES, MENU_COLUMN, 50, 100, 0, 0);
    const int other = menu_add(PULL_TEXTS, PULL_CODES, 9, 50, 100, 77, 88);
    // The '~' counts towards the width although it is not drawn; the 10 is a margin of 5 on each
    // side.
    const int widest = std::max({tw("New game"), tw("~Take back"), tw("-")}) + 10;
    struct Size {
        int menu, width, height;
    };
    // The strip's 10 + 40 is 5 at each end and 20 between neighbouring titles, which makes two
    // gaps for three titles.
    const Size sizes[] = {
        {bar, 639, 21},           {strip, 10 + help + game + options + 40, 21},
        {fixed_strip, 400, 21},   {pull, widest, 63},
        {tall_pull, widest, 100}, {column, widest, 379},
        {other, 77, 88},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.menu);
        EXPECT_EQ(menu_table.slots[s.menu].width, s.width);
        EXPECT_EQ(menu_table.slots[s.menu].height, s.height);
        EXPECT_EQ(menu_is_open(s.menu), 0);
    }
}

// Width and height are distances between corners, so a 639 x 21 bar covers columns 0-639 and rows
// 0-21. Row 22 must stay as it was. A second close finds the menu closed and returns -1.
TEST_F(MenuTest, BarCoversTheTopOfTheScreen) {
    paint_pattern();
    const Screen before = screen_copy();
    const int bar = menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    ASSERT_EQ(menu_open(bar), 0);
    EXPECT_EQ(menu_is_open(bar), 1);
    EXPECT_EQ(pixel(0, 0), bgi::WHITE);
    EXPECT_EQ(pixel(639, 21), bgi::WHITE);
    EXPECT_EQ(pixel(638, 20), bgi::BLUE);
    const Screen open = screen_copy();
    // Screen copies are row by row, 640 pixels each, so pixel (x, y) is at y * 640 + x.
    for (int x = 0; x < 640; ++x) {
        EXPECT_EQ(open[22 * 640 + x], before[22 * 640 + x]) << x;
    }
    EXPECT_GT(count_colour(5, 1, 5 + tw("Help"), 20, bgi::WHITE), 0);
    ASSERT_EQ(menu_close(bar), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
    EXPECT_EQ(menu_close(bar), -1);
}

TEST_F(MenuTest, BarHitsByTitle) {
    const int bar = menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    // Each title owns its text width plus 20. A boundary belongs to the title on its right: e1 - 1
    // still answers 101 and e1 answers 102. The last title has no neighbour, so e3 itself still
    // answers 103 and e3 + 1 answers 0, although the bar goes on to column 639.
    const int e1 = tw("Help") + 20;
    const int e2 = e1 + tw("Game") + 20;
    const int e3 = e2 + tw("Options") + 20;
    struct Probe {
        int x, y, code;
    };
    const Probe probes[] = {
        {0, 0, 101},   {e1 - 1, 10, 101}, {e1, 10, 102},   {e2 - 1, 21, 102},
        {e2, 10, 103}, {e3, 10, 103},     {e3 + 1, 10, 0}, {600, 10, 0},
        {10, 22, 0},   {639, 10, 0},      {640, 10, 0},    {10, -1, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(menu_hit(bar, p.x, p.y), p.code);
    }
}

TEST_F(MenuTest, PulldownBands) {
    const char* const texts[] = {"New game", "Restart", "Quit", nullptr};
    const std::int16_t codes[] = {11, 12, 13};
    const int pull = menu_add(texts, codes, MENU_PULLDOWN, 50, 22, 0, 0);
    const int right = 50 + menu_table.slots[pull].width;
    struct Probe {
        int x, y, code;
    };
    // Band i covers rows 22 + 21 * i + 1 to 22 + 21 * (i + 1): 23-43, 44-64 and 65-85. Both side
    // columns, 50 and right, belong to the menu.
    const Probe probes[] = {
        {60, 22, 0},  // the top edge selects nothing
        {60, 23, 11}, {60, 43, 11}, {60, 44, 12},    {60, 64, 12}, {60, 65, 13},       {60, 85, 13},
        {60, 86, 0},  {50, 30, 11}, {right, 30, 11}, {49, 30, 0},  {right + 1, 30, 0},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(menu_hit(pull, p.x, p.y), p.code);
    }
    // A disabled item is never chosen.
    const int with_disabled = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    EXPECT_EQ(menu_hit(with_disabled, 60, 23), 11);
    // Code 12 is never reported here; the caller gets the same 0 as for a click outside.
    EXPECT_EQ(menu_hit(with_disabled, 60, 44), 0);
}

TEST_F(MenuTest, SeparatorAnswersItsOwnCode) {
    const char* const texts[] = {"Sound", "-", "~Hints", "Quit", nullptr};
    const std::int16_t codes[] = {1, 7, 3, 4};
    // From y = 100 the bands are 101-121, 122-142, 143-163 and 164-184, and each probe falls
    // inside one. The separator is not treated as disabled, so a nonzero code given to it comes
    // back like any other.
    const int column = menu_add(texts, codes, MENU_COLUMN, 0, 100, 0, 0);
    EXPECT_EQ(menu_hit(column, 5, 110), 1);
    EXPECT_EQ(menu_hit(column, 5, 131), 7);
    EXPECT_EQ(menu_hit(column, 5, 152), 0);
    EXPECT_EQ(menu_hit(column, 5, 173), 4);
    EXPECT_EQ(menu_hit(column, 5, 200), 0);  // below the last band, still inside
    // Side by side, "-" is an ordinary item with its text.
    const int strip = menu_add(texts, codes, MENU_STRIP, 0, 300, 0, 0);
    // The second band starts 20 past the first text's width, so + 21 is just inside it.
    EXPECT_EQ(menu_hit(strip, tw("Sound") + 21, 310), 7);
}

TEST_F(MenuTest, DisabledItemsAreLightBlueWithoutTheTilde) {
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    ASSERT_EQ(menu_open(pull), 0);
    const int right = 50 + menu_table.slots[pull].width;
    EXPECT_EQ(count_colour(51, 44, right - 1, 64, bgi::WHITE), 0);
    EXPECT_GT(count_colour(51, 44, right - 1, 64, bgi::LIGHTBLUE), 0);
    EXPECT_GT(count_colour(51, 23, right - 1, 43, bgi::WHITE), 0);
    // The separator is a white line across the middle of its band.
    EXPECT_EQ(count_colour(50, 74, right, 74, bgi::WHITE), right - 50 + 1);

    // The same text drawn without its '~' in light blue is what the menu shows.
    const Screen shown = screen_copy();
    // The copy is taken first, then the second band is cleared inside the border and drawn again
    // by hand. The text stands 5 right of the menu's edge, at y = 22 + 21 = 43.
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(51, 44, right - 1, 64);
    bgi::setcolor(bgi::LIGHTBLUE);
    bgi::outtextxy(55, 43, "Take back");
    EXPECT_TRUE(same_screen(screen_copy(), shown));
}

TEST_F(MenuTest, OpeningAnOpenMenuKeepsItsSavedArea) {
    paint_pattern();
    const Screen before = screen_copy();
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    ASSERT_EQ(menu_open(pull), 0);
    const Screen open = screen_copy();
    // Were the area saved again here, the save would hold the menu's own picture and the later
    // close would leave it on the screen.
    EXPECT_EQ(menu_open(pull), -1);
    EXPECT_TRUE(same_screen(screen_copy(), open));
    ASSERT_EQ(menu_close(pull), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
}

// The anchor's y is 21, the bar's bottom row, so the pull-down overlaps the bar. What is saved
// under it includes that piece of the bar, which is why the last one opened has to be closed
// first; the other order would bring pieces of the bar back after it had gone.
TEST_F(MenuTest, PulldownAndWindowClosedInReverseOrderRestoreTheScreen) {
    paint_pattern();
    const Screen before = screen_copy();
    const int bar = menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    std::int16_t ax = 0, ay = 0;
    menu_item_anchor(bar, 1, ax, ay);
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, ax, ay, 0, 0);
    ASSERT_EQ(menu_open(bar), 0);
    const Screen bar_only = screen_copy();
    ASSERT_EQ(menu_open(pull), 0);
    ASSERT_EQ(window_open(30, 40, 300, 130), 0);
    window_print("Really quit?", -1, -1);
    button_add("Yes", 1, BUTTON_PUSH, 40, 140);
    ASSERT_EQ(window_close(), 0);
    ASSERT_EQ(menu_close(pull), 0);
    EXPECT_TRUE(same_screen(screen_copy(), bar_only));
    ASSERT_EQ(menu_close(bar), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
}

TEST_F(MenuTest, AnchorIsTheLeftEndOfATitleUnderTheBar) {
    const int bar = menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    const int strip = menu_add(BAR_TEXTS, BAR_CODES, MENU_STRIP, 30, 100, 0, 0);
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    struct Anchor {
        int menu, item, ax, ay;
    };
    const Anchor anchors[] = {
        {bar, 0, 0, 21},
        {bar, 2, tw("Help") + tw("Game") + 40, 21},
        {strip, 1, 30 + tw("Help") + 20, 121},
        {strip, 3, 30 + tw("Help") + tw("Game") + tw("Options") + 60, 121},
    };
    for (const Anchor& a : anchors) {
        SCOPED_TRACE(testing::Message() << a.menu << ":" << a.item);
        std::int16_t ax = -7, ay = -7;
        menu_item_anchor(a.menu, a.item, ax, ay);
        EXPECT_EQ(ax, a.ax);
        EXPECT_EQ(ay, a.ay);
    }
    // A pull-down has no anchor, and neither has an index without a menu; the outputs are then
    // left alone, which the -7 shows.
    for (int menu : {pull, -1, 3, 10, INT_MAX}) {
        SCOPED_TRACE(menu);
        std::int16_t ax = -7, ay = -7;
        menu_item_anchor(menu, 0, ax, ay);
        EXPECT_EQ(ax, -7);
        EXPECT_EQ(ay, -7);
    }
}

TEST_F(MenuTest, MoveRedrawsAnOpenMenuAtItsNewPlace) {
    paint_pattern();
    const Screen before = screen_copy();
    const int pull = menu_add(PULL_TEXTS, PULL_CODES, MENU_PULLDOWN, 50, 22, 0, 0);
    ASSERT_EQ(menu_open(pull), 0);
    // Moving an open menu must put back the old place and save the new one before drawing. The old
    // corner shows the first half, the close after the move shows the second.
    EXPECT_EQ(menu_move(pull, 300, 200), 0);
    EXPECT_EQ(menu_is_open(pull), 1);
    EXPECT_EQ(pixel(300, 200), bgi::WHITE);
    EXPECT_EQ(pixel(50, 22), before[22 * 640 + 50]);
    EXPECT_EQ(menu_hit(pull, 310, 210), 11);
    ASSERT_EQ(menu_close(pull), 0);
    EXPECT_TRUE(same_screen(screen_copy(), before));
    EXPECT_EQ(menu_move(pull, 10, 10), 0);  // closed: only the corner moves
    EXPECT_TRUE(same_screen(screen_copy(), before));
    EXPECT_EQ(menu_hit(pull, 20, 20), 11);
}

TEST_F(MenuTest, MenusNotCreatedAreRefused) {
    menu_add(BAR_TEXTS, BAR_CODES, MENU_BAR, 0, 0, 0, 0);
    const Screen before = screen_copy();
    // Index 0 exists, so 1 is the first unused slot; the others lie further on or outside the
    // table. menu_hit and menu_is_open answer 0 instead of -1, so their callers cannot tell a bad
    // index from a miss or a closed menu.
    for (int menu : {-1, 1, 9, 10, INT_MIN}) {
        SCOPED_TRACE(menu);
        EXPECT_EQ(menu_open(menu), -1);
        EXPECT_EQ(menu_close(menu), -1);
        EXPECT_EQ(menu_hit(menu, 10, 10), 0);
        EXPECT_EQ(menu_is_open(menu), 0);
        EXPECT_EQ(menu_move(menu, 10, 10), -1);
    }
    EXPECT_TRUE(same_screen(screen_copy(), before));
    // A list that ends at once is given with no codes, and a hit at the menu's own corner selects
    // nothing.
    const char* const none[] = {nullptr};
    const int empty = menu_add(none, nullptr, MENU_PULLDOWN, 0, 100, 0, 0);
    EXPECT_EQ(menu_hit(empty, 0, 100), 0);
}

}  // namespace

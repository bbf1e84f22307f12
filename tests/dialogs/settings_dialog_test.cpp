// The settings dialog: the check boxes show and switch the two settings, only
// "Ok" closes it, and the board's hints follow AutoHints when it does.
#include "dialogs_fixture.h"
#include "game/game.h"
#include "game/play_state.h"
#include "screens/layout.h"

namespace {

// The check boxes stand at (120, 108) and (120, 126), 10 x 10; "Ok" at
// (110, 200).
constexpr const char* SOUND_BOX = "click 125 113\n";
constexpr const char* HINTS_BOX = "click 125 131\n";
constexpr const char* OK = "click 120 210\n";

bool box_checked(int top) {
    return pixel(125, top + 5) == bgi::WHITE;
}

class SettingsDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        use_set("tiles.set", 0);
    }

    // A fresh game on the board screen: the opening six and the next stone.
    static void board_with_opening() {
        game = GameState{};
        dos::srand(7);
        deal_new_game();
    }
};

TEST_F(SettingsDialogTest, TheBoxesShowTheSettings) {
    struct Case {
        std::int16_t sound_on, auto_hints;
    };
    for (const Case c : {Case{1, 0}, Case{0, 1}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.sound_on << c.auto_hints);
        start("");
        settings.sound_on = c.sound_on;
        settings.auto_hints = c.auto_hints;
        EXPECT_THROW(settings_dialog(), dos::ProgramEnd);
        EXPECT_EQ(box_checked(108), c.sound_on == 1);
        EXPECT_EQ(box_checked(126), c.auto_hints == 1);
        if (c.sound_on == 1 && c.auto_hints == 0) {
            EXPECT_TRUE(matches_reference("dialog_settings", screen_picture(100, 100, 400, 230)));
        }
    }
}

TEST_F(SettingsDialogTest, ClicksSwitchTheSettings) {
    struct Case {
        const char* name;
        std::string clicks;
        std::int16_t sound_on, auto_hints;
    };
    const Case cases[] = {
        {"nothing", "", 1, 0},
        {"sound once", SOUND_BOX, 0, 0},
        {"sound twice", std::string(SOUND_BOX) + SOUND_BOX, 1, 0},
        {"hints once", HINTS_BOX, 1, 1},
        {"hints twice", std::string(HINTS_BOX) + HINTS_BOX, 1, 0},
        {"both", std::string(HINTS_BOX) + SOUND_BOX, 0, 1},
        {"on the boxes' frames and beside them", "click 120 113\nclick 130 131\nclick 300 150\n", 1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.clicks + OK);
        settings = Settings{1, 0};
        settings_dialog();
        EXPECT_EQ(settings.sound_on, c.sound_on);
        EXPECT_EQ(settings.auto_hints, c.auto_hints);
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_EQ(slot_of(1), -1);
        EXPECT_EQ(slot_of(2), -1);
    }
}

TEST_F(SettingsDialogTest, TheBoxShowsEachSwitch) {
    start(SOUND_BOX);
    EXPECT_THROW(settings_dialog(), dos::ProgramEnd);
    EXPECT_FALSE(box_checked(108));
    EXPECT_FALSE(box_checked(126));
}

TEST_F(SettingsDialogTest, KeysAreLeftForTheCommandInput) {
    start(std::string("type x\n") + "key 27\n" + OK);
    settings_dialog();
    ASSERT_FALSE(dos::key_buffer_empty());
    EXPECT_EQ(dos::getch(), 'x');
    EXPECT_EQ(dos::getch(), 27);
    EXPECT_TRUE(dos::key_buffer_empty());
}

// With sound on and AutoHints off, checking AutoHints and "Ok" hatches every
// legal cell for the next stone; switching it off again clears them.
TEST_F(SettingsDialogTest, OkAppliesAutoHintsToTheBoard) {
    board_with_opening();
    const int next_colour = solid_set_colour(bag_next() / 2, 0);
    auto hatched = [](int c, int r) {
        const int x0 = cell_left(c), y0 = cell_top(r);
        return pixel(x0, y0) == bgi::BLACK && pixel(x0 + 1, y0 + 1) != bgi::BLACK;
    };

    start(std::string(HINTS_BOX) + OK);
    settings_dialog();
    ASSERT_EQ(settings.auto_hints, 1);
    int legal = 0;
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLUMNS; ++c) {
            SCOPED_TRACE(testing::Message() << c << "," << r);
            const bool ok = cell_check(c, r) == PLACE_OK;
            legal += ok;
            EXPECT_EQ(hatched(c, r), ok);
            if (ok) {
                EXPECT_EQ(pixel(12 + 45 * c, 62 + 50 * r), next_colour);
            }
        }
    }
    EXPECT_GT(legal, 0);

    start(std::string(HINTS_BOX) + OK);
    settings_dialog();
    ASSERT_EQ(settings.auto_hints, 0);
    for (int r = 0; r < BOARD_ROWS; ++r) {
        for (int c = 0; c < BOARD_COLUMNS; ++c) EXPECT_FALSE(hatched(c, r)) << c << "," << r;
    }
}

}  // namespace

namespace {

// Over the hall of fame or the bag there is no board: closing the dialog
// leaves the screen as it was under it, whichever way AutoHints went.
TEST_F(SettingsDialogTest, OkOverAnotherViewLeavesThatViewAlone) {
    for (const std::int16_t view : {VIEW_SCORES, VIEW_BAG}) {
        SCOPED_TRACE(view);
        start(std::string(HINTS_BOX) + OK);
        board_with_opening();
        play_state.view_mode = view;
        // Stands in for the tables or the bag's pictures.
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::YELLOW);
        bgi::bar(0, 24, 639, 479);
        const Screen before = screen_copy();

        settings_dialog();
        ASSERT_EQ(settings.auto_hints, 1);
        EXPECT_TRUE(screen_copy() == before);
        settings.auto_hints = 0;
    }
}

}  // namespace

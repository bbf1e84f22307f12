// The game-over dialog: its two messages, keys typed before it, and the key
// that closes it, which is left for the name entry.
#include "dialogs_fixture.h"

namespace {

// The window is (100, 100)-(400, 230); the button stands at (340, 200).
constexpr const char* ON_BUTTON = "click 345 205\n";

using GameOverDialogTest = DialogTest;

TEST_F(GameOverDialogTest, TheMessageAndTheButtonTellAWinFromALoss) {
    struct Case {
        int won;
        const char* caption;
        const char* reference;
    };
    for (const Case c :
         {Case{1, "Yaay!", "dialog_game_over_won"}, Case{0, "Darn!", "dialog_game_over_lost"}}) {
        SCOPED_TRACE(c.caption);
        // The script only waits and never closes the dialog, so the input runs out inside it and
        // ProgramEnd leaves the window standing to be examined.
        start("wait 100\n");
        EXPECT_THROW(game_over_dialog(c.won), dos::ProgramEnd);
        // A slot of -1 would index before the table on the next line, so the case stops here.
        ASSERT_NE(slot_of(1), -1);
        EXPECT_STREQ(button_table[slot_of(1)].caption, c.caption);
        EXPECT_TRUE(matches_reference(c.reference, screen_picture(100, 100, 400, 230)));
    }
}

TEST_F(GameOverDialogTest, KeysTypedBeforeItOpenedAreDiscarded) {
    start(std::string("wait 100\n") + ON_BUTTON);
    // Both keys are in the buffer before the dialog opens; had it kept them, the last check would
    // still find one.
    dos::key_buffer_push('a');
    dos::key_buffer_push(13);
    game_over_dialog(1);
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_TRUE(dos::key_buffer_empty());
}

TEST_F(GameOverDialogTest, AKeyClosesItAndStaysInTheBuffer) {
    for (int key : {13, 27, int{'J'}}) {
        SCOPED_TRACE(key);
        start("wait 100\nkey " + std::to_string(key) + "\n");
        game_over_dialog(0);
        EXPECT_EQ(window_is_open(), 0);
        ASSERT_FALSE(dos::key_buffer_empty());
        // Taking the key out must empty the buffer: it was left there exactly once.
        EXPECT_EQ(dos::getch(), key);
        EXPECT_TRUE(dos::key_buffer_empty());
    }
}

TEST_F(GameOverDialogTest, OnlyAClickOnTheButtonCloses) {
    // The first click is inside the window but off the button, the second on the button's left
    // edge, x 340. If either closed the dialog, script_done() would be false.
    start(std::string("wait 100\nclick 200 150\nclick 340 205\n") + ON_BUTTON);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(0, 0, 639, 479);
    const Screen before = screen_copy();
    game_over_dialog(1);
    EXPECT_TRUE(headless::script_done());
    EXPECT_EQ(screen_copy(), before);
    EXPECT_EQ(slot_of(1), -1);
    EXPECT_LT(dos::mouse_visibility_level(), 0);

    start("wait 100\nclick 200 150\n");
    EXPECT_THROW(game_over_dialog(1), dos::ProgramEnd);
}

}  // namespace

// The yes/no question: answered by keys or by a click released on a button,
// asked again for anything else, and leaving the screen as it found it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "gui_fixture.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

// The question's window is (100, 100)-(400, 230); "Yes" stands at (110, 200)
// and "No" at (320, 200), both 21 high.
class YesNoTest : public GuiTest {
protected:
    static int ask() { return ask_yes_no("Really quit?", "Yes", "No"); }
    // The answer, or RAN_OUT when the script ended with the question still open.
    static constexpr int RAN_OUT = 99;
    static int answer() {
        try {
            return ask();
        } catch (const dos::ProgramEnd&) {
            return RAN_OUT;
        }
    }
    // The question first reads away every key already typed, and the first
    // script line arrives at that very poll; after a pause, input comes
    // while the question is on the screen, as a player's would. Even after
    // an answer by key the question looks at the pointer once more (the wait
    // for the release); a space typed last keeps the script from running dry
    // there, and is still waiting when the question is gone.
    static void start_question(const std::string& script) {
        start("wait 100\n" + script + "key 32\n");
    }
    static bool no_buttons_left() {
        for (const ButtonSlot& slot : button_table) {
            if (slot.flags & BUTTON_IN_USE) return false;
        }
        return true;
    }
};

struct Answer {
    const char* name;
    const char* script;
    int result;
};

TEST_F(YesNoTest, Answers) {
    const Answer answers[] = {
        {"y", "type y\n", 1},
        {"Y", "type Y\n", 1},
        {"n", "type n\n", 0},
        {"N", "type N\n", 0},
        {"click on yes", "click 115 210\n", 1},
        {"click on no", "click 325 210\n", 0},
        {"pressed elsewhere, released on yes", "move 50 50\ndown\nmove 120 205\nup\n", 1},
        {"pressed on yes, released outside, then n", "move 115 210\ndown\nmove 50 50\nup\ntype n\n",
         0},
        {"a click on the yes frame asks again", "click 110 210\ntype n\n", 0},
        {"a click on the no frame asks again", "click 320 210\ntype y\n", 1},
        {"a click beside the buttons asks again", "click 250 210\nclick 115 210\n", 1},
        {"other keys ask again", "type q\nkey 13 27\ntype Y\n", 1},
        {"the right button clicks too", "rclick 325 210\n", 0},
    };
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        start_question(a.script);
        EXPECT_EQ(answer(), a.result);
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_TRUE(no_buttons_left());
        EXPECT_LT(dos::mouse_visibility_level(), 0);  // hidden again
    }
}

TEST_F(YesNoTest, WithoutAnAnswerItKeepsAsking) {
    for (const char* script : {"", "click 110 210\n", "click 200 150\n", "type x\n"}) {
        SCOPED_TRACE(script);
        start_question(script);
        EXPECT_EQ(answer(), RAN_OUT);
    }
}

TEST_F(YesNoTest, KeysTypedBeforeAreIgnored) {
    start_question("click 325 210\n");
    dos::key_buffer_push('y');
    dos::key_buffer_push('Y');
    EXPECT_EQ(ask(), 0);
    // Typed just before: the keys reach the buffer at the question's first look.
    start("type yyy\nwait 100\nclick 325 210\n");
    EXPECT_EQ(ask(), 0);
}

// The 0 of an extended key counts as no key: the pointer's position is hit
// as if clicked there; the key's second half is read on the next pass.
TEST_F(YesNoTest, ExtendedKeyHitsUnderThePointer) {
    start_question("move 325 210\nkey 0 72\n");
    EXPECT_EQ(answer(), 0);
    start_question("move 200 150\nkey 0 72\ntype y\n");
    EXPECT_EQ(answer(), 1);
    start_question("move 200 150\nkey 0 72\n");
    EXPECT_EQ(answer(), RAN_OUT);
}

// A shown control outside the question, even one with the yes button's id,
// does not answer it.
TEST_F(YesNoTest, OtherButtonsDoNotAnswer) {
    start_question("click 460 450\ntype n\n");
    button_add("Return to game", 1, BUTTON_PUSH, 450, 440);
    EXPECT_EQ(answer(), 0);
    EXPECT_TRUE(button_table[0].flags & BUTTON_IN_USE);
}

TEST_F(YesNoTest, DrawsTheQuestion) {
    start_question("");
    EXPECT_EQ(answer(), RAN_OUT);
    EXPECT_TRUE(matches_reference("gui_question", screen_picture(100, 100, 400, 230)));
    EXPECT_EQ(button_hit(115, 210), 1);
    EXPECT_EQ(button_hit(325, 210), -1);
}

std::string file_bytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(YesNoTest, ScreenIsTheSameAfterTheAnswer) {
    start("move 300 300\ndown\nmove 115 210\nup\n");
    paint_pattern();
    const Screen before = screen_copy();
    ASSERT_TRUE(headless::write_snapshot("yes_no_before.png"));
    EXPECT_EQ(ask(), 1);
    ASSERT_TRUE(headless::write_snapshot("yes_no_after.png"));
    EXPECT_TRUE(same_screen(screen_copy(), before));
    const std::string png_before = file_bytes("yes_no_before.png");
    EXPECT_FALSE(png_before.empty());
    EXPECT_EQ(file_bytes("yes_no_after.png"), png_before);
    std::remove("yes_no_before.png");
    std::remove("yes_no_after.png");
}

}  // namespace

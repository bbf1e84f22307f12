// How the script reaches a program that runs in the test's own process: one
// command per poll, each after the one before was seen; keys held back while
// the buffer is full; snapshots after the keys are dealt with; tones in
// virtual time; the end of the script as dos::ProgramEnd{3}.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/png_image.h"
#include "platform/program.h"
#include "support/game_folder.h"

namespace {

unsigned read_pointer(int& x, int& y) {
    dos::MouseRegs r{3, 0, 0, 0};
    dos::mouse_interrupt(r);
    x = r.cx;
    y = r.dx;
    return static_cast<unsigned>(r.bx);
}

// The game's wait for a click, written out: press, then release.
std::string wait_for_click() {
    int x = 0, y = 0;
    while (read_pointer(x, y) == 0 && !dos::kbhit()) {
    }
    std::string seen = "press " + std::to_string(x) + " " + std::to_string(y);
    while (read_pointer(x, y) != 0) {
    }
    return seen + ", release " + std::to_string(x) + " " + std::to_string(y);
}

TEST(Delivery, ClickIsSeenAsPressThenRelease) {
    headless::start_text("click 100 200\nmove 5 6\ndown\nmove 7 8\nup\n");
    EXPECT_EQ(wait_for_click(), "press 100 200, release 100 200");
    EXPECT_EQ(wait_for_click(), "press 5 6, release 7 8");
    EXPECT_TRUE(headless::script_done());
    EXPECT_THROW(wait_for_click(), dos::ProgramEnd);
}

// A question that a click opens first throws away the keys typed ahead, as
// the game's questions do. A key right after the click is one typed ahead;
// after `idle` it is one typed at the open question.
TEST(Delivery, IdleLetsAKeyReachTheQuestionAClickOpened) {
    auto question_after_click = [] {
        wait_for_click();
        while (dos::kbhit()) dos::getch();  // keys typed ahead are dropped
        int x, y;
        for (;;) {
            if (dos::kbhit()) return dos::getch();
            read_pointer(x, y);
        }
    };
    headless::start_text("click 10 10\nkey 121\nkey 110\n");
    EXPECT_EQ(question_after_click(), 110) << "the y came too early and was dropped";
    headless::start_text("click 10 10\nidle\nkey 121\n");
    EXPECT_EQ(question_after_click(), 121);
}

TEST(Delivery, EachCommandWaitsUntilThePreviousWasSeen) {
    // kbhit polls too, but a pointer command counts only once the pointer
    // has been read: the press must not slip by between two pointer reads.
    headless::start_text("move 1 1\ndown\nup\n");
    int x, y;
    EXPECT_EQ(read_pointer(x, y), 0u);  // the move
    EXPECT_EQ(dos::kbhit(), 0);         // the press arrives here...
    EXPECT_EQ(dos::kbhit(), 0);         // ...and is not replaced by the release
    EXPECT_EQ(read_pointer(x, y), 1u);  // so the next read sees it
    EXPECT_EQ(read_pointer(x, y), 0u);  // then the release
}

TEST(Delivery, AKeyActsWhereThePointerWasBeforeTheNextMove) {
    // Enter means a click where the pointer is: the move after it must wait
    // until the program has acted on the key.
    headless::start_text("move 300 250\nkey 13\nmove 5 5\nkey 13\n");
    std::vector<std::string> acts;
    try {
        for (;;) {
            int x, y;
            while (read_pointer(x, y) == 0 && !dos::kbhit()) {
            }
            const int k = dos::getch();
            while (read_pointer(x, y) != 0) {
            }
            acts.push_back(std::to_string(k) + " at " + std::to_string(x) + " " +
                           std::to_string(y));
        }
    } catch (const dos::ProgramEnd&) {
    }
    EXPECT_EQ(acts, (std::vector<std::string>{"13 at 300 250", "13 at 5 5"}));
}

TEST(Delivery, AProgramThatReadsOnlyThePointerStillGetsPastKeys) {
    headless::start_text("key 65\nclick 7 8\n");
    int x = 0, y = 0;
    while (read_pointer(x, y) == 0) {
    }
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
}

TEST(Delivery, TypedKeysBeyondTheBufferAreHeldBackNotLost) {
    const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
    headless::start_text("type " + text + "\n");
    std::string got;
    for (std::size_t i = 0; i < text.size(); ++i) got.push_back(static_cast<char>(dos::getch()));
    EXPECT_EQ(got, text);
    EXPECT_THROW(dos::getch(), dos::ProgramEnd);
}

TEST(Delivery, AProgramThatReadsOnlyKeysStillGetsPastPointerCommands) {
    headless::start_text("click 10 10\nkey 65\n");
    EXPECT_EQ(dos::getch(), 65);
}

// How many polls of poll() the run survives before the script counts as run
// out; -1 when it is still going after far more.
template <class Poll>
int polls_until_the_end(Poll poll) {
    for (int i = 0; i < 10 * headless::IDLE_POLLS; ++i) {
        try {
            poll();
        } catch (const dos::ProgramEnd& end) {
            EXPECT_EQ(end.status, 3);
            return i;
        }
    }
    return -1;
}

TEST(Delivery, TheEndOfTheScriptWaitsForTheKeysInTheBuffer) {
    headless::start_text("key 49 50\n");
    for (int i = 0; i < 2 * headless::IDLE_POLLS; ++i) ASSERT_NE(dos::kbhit(), 0);
    EXPECT_EQ(dos::getch(), '1');
    EXPECT_EQ(dos::getch(), '2');
    // One poll notices the keys are gone, then the idle polls count.
    EXPECT_EQ(polls_until_the_end([] { dos::kbhit(); }), headless::IDLE_POLLS);
}

TEST(Delivery, TheLastKeyIsActedOnBeforeTheRunEnds) {
    // The key is taken, then the wait for the buttons to be up polls once
    // more before the program acts on it.
    // Each round of the program takes one click or one key; the run ends at
    // the round after the last.
    struct Case {
        const char* script;
        int rounds;
    };
    for (const Case c :
         {Case{"key 27\n", 1}, Case{"click 3 4\nkey 27\n", 2}, Case{"type abc\x1b\n", 4}}) {
        SCOPED_TRACE(c.script);
        headless::start_text(c.script);
        int acted = 0;
        const int rounds = polls_until_the_end([&] {
            int x, y;
            bool key = false;
            while (read_pointer(x, y) == 0 && !(key = dos::kbhit() != 0)) {
            }
            const int k = key ? dos::getch() : -1;
            while (read_pointer(x, y) != 0) {
            }
            if (k == 27) ++acted;
        });
        EXPECT_EQ(rounds, c.rounds);
        EXPECT_EQ(acted, 1);
    }
}

TEST(Delivery, AProgramPollingBetweenCommandsIsNotStuck) {
    // Many polls while commands remain are no reason to end: each poll takes
    // the next command.
    headless::start_text("wait 10\nwait 10\nwait 10\nkey 65\n");
    int polls = 0;
    while (!dos::kbhit()) ++polls;
    EXPECT_EQ(polls, 3);
    EXPECT_EQ(headless::now_ms(), 30);
    EXPECT_EQ(dos::getch(), 65);
}

class Snapshots : public ::testing::Test {
protected:
    void SetUp() override { bgi::reset_for_tests(); }
    GameFolder folder_{"snap", GameFolder::ENTER};
};

TEST_F(Snapshots, SnapComesAfterTheTypedKeysAreDrawn) {
    headless::start_text("type abc\nsnap keys.png\nkey 27\n");
    // A name entry in miniature: each key draws a pixel, then it polls again.
    int x = 0;
    for (;;) {
        const int k = dos::getch();
        if (k == 27) break;
        bgi::putpixel(x++, 0, bgi::WHITE);
    }
    pngfile::RgbImage image;
    std::string error;
    ASSERT_TRUE(pngfile::read_rgb("keys.png", image, error)) << error;
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
    EXPECT_EQ(image.at(2, 0), 0xFFFFFFu);  // all three keys drawn
    EXPECT_EQ(image.at(3, 0), 0x000000u);
}

TEST_F(Snapshots, SnapShowsTheScreenAsItIsAtThePoll) {
    headless::start_text("snap before.png\nclick 1 1\nsnap after.png\nkey 27\n");
    int x, y;
    // A single look at the pointer is not a wait: the snap comes once the
    // program has settled into polling.
    read_pointer(x, y);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::YELLOW);
    bgi::bar(0, 0, 639, 479);
    for (int i = 0; i < headless::SNAP_SETTLE_POLLS + 5; ++i) read_pointer(x, y);  // the first snap
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTRED);
    bgi::bar(0, 0, 639, 479);
    EXPECT_EQ(wait_for_click(), "press 1 1, release 1 1");
    EXPECT_EQ(dos::getch(), 27);  // the second snap came at this poll
    pngfile::RgbImage before, after;
    std::string error;
    ASSERT_TRUE(pngfile::read_rgb("before.png", before, error)) << error;
    ASSERT_TRUE(pngfile::read_rgb("after.png", after, error)) << error;
    EXPECT_EQ(before.at(320, 240), bgi::palette_rgb()[bgi::YELLOW]);
    EXPECT_EQ(after.at(320, 240), bgi::palette_rgb()[bgi::LIGHTRED]);
}

TEST(Tones, LoggedInVirtualTime) {
    headless::start_text("");
    dos::sound(1000);
    dos::delay(50);
    dos::nosound();
    dos::delay(30);
    dos::sound(1500);
    dos::delay(20);
    dos::sound(2000);  // the next sound ends the tone before it
    dos::delay(5);
    dos::nosound();
    dos::nosound();  // silence twice is one silence
    EXPECT_EQ(headless::tones_text(), "1000 50\n1500 20\n2000 5\n");
    dos::sound(40);
    dos::delay(200);
    // A tone still sounding counts until now.
    ASSERT_EQ(headless::tones().size(), 4u);
    EXPECT_EQ(headless::tones()[3].ms, 200);
}

TEST(Tones, NoAudioMeansSilence) {
    headless::start_text("noaudio\n");
    dos::sound(1000);
    dos::delay(50);
    dos::nosound();
    EXPECT_TRUE(headless::tones().empty());
    EXPECT_EQ(headless::now_ms(), 50);  // the pause still takes its time
}

TEST(Options, NoVgaAndNoMouse) {
    headless::start_text("novga\nnomouse\n");
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    EXPECT_NE(driver, bgi::VGA);
    EXPECT_FALSE(dos::mouse_driver_installed());
    headless::start_text("");
    bgi::detectgraph(&driver, &mode);
    EXPECT_EQ(driver, bgi::VGA);
    EXPECT_TRUE(dos::mouse_driver_installed());
}

TEST(Options, StartResetsThePlatform) {
    headless::start_text("");
    dos::key_buffer_push('x');
    dos::MouseRegs r{1, 0, 0, 0};
    dos::mouse_interrupt(r);
    dos::delay(5000);
    dos::request_close();
    headless::start_text("");
    EXPECT_TRUE(dos::key_buffer_empty());
    EXPECT_EQ(dos::mouse_visibility_level(), -1);
    EXPECT_FALSE(dos::close_requested());
    EXPECT_EQ(headless::now_ms(), 0);
}

}  // namespace

// The keyboard buffer holds 15 keystrokes like the PC's; kbhit and getch read
// it, an extended key reads as 0 then its scan code.
#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/headless/headless.h"
#include "platform/keyboard.h"
#include "platform/program.h"

namespace {

TEST(KeyBuffer, HoldsFifteenAndDropsTheRest) {
    dos::key_buffer_clear();
    for (int i = 0; i < dos::KEY_BUFFER_SIZE; ++i) ASSERT_TRUE(dos::key_buffer_push('a' + i));
    EXPECT_FALSE(dos::key_buffer_push('z'));
    EXPECT_FALSE(dos::key_buffer_push_extended(72));
    EXPECT_EQ(dos::key_buffer_room(), 0);
    for (int i = 0; i < dos::KEY_BUFFER_SIZE; ++i) ASSERT_EQ(dos::key_buffer_pop(), 'a' + i);
    EXPECT_TRUE(dos::key_buffer_empty());
    EXPECT_EQ(dos::key_buffer_pop(), -1);
}

TEST(KeyBuffer, WrapsAroundItsRing) {
    dos::key_buffer_clear();
    for (int round = 0; round < 40; ++round) {
        ASSERT_TRUE(dos::key_buffer_push(round));
        ASSERT_TRUE(dos::key_buffer_push(round + 100));
        ASSERT_EQ(dos::key_buffer_pop(), round);
        ASSERT_EQ(dos::key_buffer_pop(), round + 100);
    }
    EXPECT_TRUE(dos::key_buffer_empty());
}

TEST(KeyBuffer, ExtendedKeyIsOneKeystrokeReadAsTwoCodes) {
    dos::key_buffer_clear();
    for (int i = 0; i < dos::KEY_BUFFER_SIZE - 1; ++i) ASSERT_TRUE(dos::key_buffer_push('x'));
    ASSERT_TRUE(dos::key_buffer_push_extended(72));  // the last slot
    for (int i = 0; i < dos::KEY_BUFFER_SIZE - 1; ++i) dos::key_buffer_pop();
    EXPECT_EQ(dos::key_buffer_pop(), 0);
    // Its slot is free already, but the scan code still waits.
    EXPECT_EQ(dos::key_buffer_room(), dos::KEY_BUFFER_SIZE);
    EXPECT_FALSE(dos::key_buffer_empty());
    EXPECT_EQ(dos::key_buffer_pop(), 72);
    EXPECT_TRUE(dos::key_buffer_empty());
}

TEST(Console, KbhitAndGetchReadTheBuffer) {
    headless::start_text("");
    dos::key_buffer_push('y');
    dos::key_buffer_push_extended(80);
    EXPECT_NE(dos::kbhit(), 0);
    EXPECT_EQ(dos::getch(), 'y');
    EXPECT_EQ(dos::getch(), 0);
    EXPECT_EQ(dos::getch(), 80);
    // Nothing typed and nothing left in the script: the wait can never end.
    try {
        dos::getch();
        FAIL() << "getch returned without a key";
    } catch (const dos::ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
}

}  // namespace

// The button queue: a click quicker than the program's polls still reads as
// a press and then a release, each where it happened; a held button reads as
// held at the pointer's live position.
#include <gtest/gtest.h>

#include "platform/input/button_queue.h"

namespace {

using input::ButtonQueue;
using input::ButtonRead;

void expect_read(ButtonQueue& q, int live_x, int live_y, ButtonRead want, const char* what) {
    const ButtonRead r = input::button_read(q, live_x, live_y);
    EXPECT_EQ(r.buttons, want.buttons) << what;
    EXPECT_EQ(r.x, want.x) << what;
    EXPECT_EQ(r.y, want.y) << what;
}

TEST(ButtonQueue, AQuickClickReadsAsPressThenRelease) {
    ButtonQueue q;
    input::button_change(q, 1, 100, 50);  // down and up before the program looks
    input::button_change(q, 0, 101, 52);
    expect_read(q, 300, 300, {100, 50, 1}, "the press, where it happened");
    expect_read(q, 300, 300, {101, 52, 0}, "the release, where it happened");
    expect_read(q, 300, 300, {300, 300, 0}, "then the pointer as it is");
}

TEST(ButtonQueue, AHeldButtonReadsAsHeldWhereThePointerIsNow) {
    ButtonQueue q;
    input::button_change(q, 2, 10, 10);
    expect_read(q, 10, 10, {10, 10, 2}, "the right button goes down");
    expect_read(q, 40, 30, {40, 30, 2}, "still down while the pointer moves");
    input::button_change(q, 3, 40, 30);  // the left one joins it
    input::button_change(q, 3, 41, 30);  // no change: nothing new to read
    expect_read(q, 45, 30, {40, 30, 3}, "both down");
    expect_read(q, 45, 30, {45, 30, 3}, "both still down");
    EXPECT_FALSE(input::button_changes_waiting(q));
}

TEST(ButtonQueue, FarBehindTheLatestStateStillComesOut) {
    ButtonQueue q;
    for (int i = 0; i < 3 * ButtonQueue::CAPACITY + 1; ++i) input::button_change(q, i % 2, i, 0);
    int reads = 0;
    ButtonRead last{};
    while (input::button_changes_waiting(q)) {
        last = input::button_read(q, 0, 0);
        ++reads;
    }
    EXPECT_EQ(reads, ButtonQueue::CAPACITY);
    EXPECT_EQ(last.buttons, 0u);  // the last change: up, at x 96
    EXPECT_EQ(last.x, 3 * ButtonQueue::CAPACITY);
}

}  // namespace

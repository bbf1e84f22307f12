// What the screens' tests start from: the headless backend on a fresh screen
// in graphics mode, fresh rules and screen state, and a stone set of 36
// distinct pictures drawn on the spot.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/play_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/fresh_game.h"
#include "support/reference_screen.h"
#include "support/test_screen.h"


// Picture k: filled with colour 1 + k mod 15, with a one-pixel frame and a
// stripe whose place tells the pictures apart; no black pixel anywhere.
inline void make_test_set() {
    for (int k = 0; k < STONE_PICTURES; ++k) {
        const int colour = 1 + k % 15;
        bgi::setfillstyle(bgi::SOLID_FILL, colour);
        bgi::bar(0, 0, 43, 48);
        bgi::setcolor(colour == bgi::WHITE ? bgi::YELLOW : bgi::WHITE);
        bgi::rectangle(0, 0, 43, 48);
        bgi::line(2 + k, 2, 2 + k, 46);
        bgi::getimage(0, 0, 43, 48, stone_set.pictures[k]);
    }
    bgi::cleardevice();
}

class ScreensTest : public FreshGameTest {
protected:
    void SetUp() override {
        FreshGameTest::SetUp();
        stone_set = StoneSet{};
        make_test_set();
    }

    // A bag in id order with the given stone moved to the front.
    static void bag_in_order() {
        for (int i = 0; i < STONE_COUNT; ++i) game.bag.stones[i] = static_cast<StoneId>(i);
    }
};

// What the screens' tests start from: the headless backend on a fresh screen
// in graphics mode, fresh rules and screen state, and a stone set of 36
// distinct pictures drawn on the spot.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "game/play_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/fresh_game.h"
#include "support/laid_bags.h"
#include "support/reference_screen.h"
#include "support/test_screen.h"
#include "support/test_sets.h"

// The marked set's 36 distinct pictures as the set in force.
inline void make_test_set() {
    const std::vector<std::uint8_t> bytes = marked_set();
    for (int k = 0; k < STONE_PICTURES; ++k) {
        std::copy_n(bytes.begin() + k * PICTURE_BYTES, PICTURE_BYTES,
                    stone_set.pictures[k].begin());
    }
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

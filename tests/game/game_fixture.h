// What the rules' tests start from: fresh rules state and no screen at all
// (the rules draw nothing), and a bag laid out by hand when a test needs
// particular stones in particular places.
#pragma once

#include <gtest/gtest.h>

#include "game/game.h"
#include "support/laid_bags.h"

class RulesTest : public testing::Test {
protected:
    void SetUp() override {
        game = GameState{};
        board_clear();
    }

    // The main loop's placement: check, then place; answers the points.
    static std::int16_t play(int column, int row) {
        EXPECT_EQ(cell_check(column, row), PLACE_OK) << "cell " << column << ", " << row;
        return make_placement(column, row).points;
    }

    // The main loop's take-back: 1 when a placement was taken back.
    static int undo() { return undo_placement().stone != NO_STONE ? 1 : 0; }
};

// What the rules' tests start from: the headless backend on a fresh screen in
// graphics mode, fresh rules state, and a bag laid out by hand when a test
// needs particular stones in particular places.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

#include "game/game.h"
#include "game/play_state.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"
#include "support/fresh_game.h"

// The stone of a colour and symbol; copy 0 or 1 of the pair.
constexpr StoneId stone_of(int colour, int symbol, int copy = 0) {
    return static_cast<StoneId>(12 * colour + 2 * symbol + copy);
}

class RulesTest : public FreshGameTest {
protected:
    // A bag whose order starts with first and goes on with every other id in
    // increasing order.
    static void set_bag(std::initializer_list<StoneId> first) {
        std::array<bool, STONE_COUNT> used{};
        int i = 0;
        for (const StoneId id : first) {
            game.bag.stones[i++] = id;
            used[id] = true;
        }
        for (int id = 0; id < STONE_COUNT; ++id) {
            if (!used[id]) game.bag.stones[i++] = static_cast<StoneId>(id);
        }
        ASSERT_EQ(i, STONE_COUNT);
    }

    // The main loop's placement: check, place, record, score.
    static std::int16_t play(int column, int row) {
        EXPECT_EQ(cell_check(column, row), PLACE_OK) << "cell " << column << ", " << row;
        const std::int16_t p = place_stone(column, row);
        record_placement(p);
        return p;
    }

    // The main loop's take-back.
    static int undo() { return undo_placement(); }
};

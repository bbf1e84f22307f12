// Bags laid out by hand for the rules' and the screens' tests: a stone by its
// colour and symbol, a bag that starts with chosen stones, and a bag whose
// fifth placement is a 4-way.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>

#include "game/game.h"

// The stone of a colour and symbol; copy 0 or 1 of the pair.
constexpr StoneId stone_of(int colour, int symbol, int copy = 0) {
    return static_cast<StoneId>(12 * colour + 2 * symbol + copy);
}

// The game's bag: first, then every other id in increasing order.
inline void bag_starting_with(std::initializer_list<StoneId> first) {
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

// The opening 0, 14, 28, 42, 56, 70 (colour i with symbol i), then four
// stones round (6, 3) and a fifth into it, which then has four neighbours:
// two matched by colour, two by symbol. The sixth is the fifth's twin.
inline constexpr std::array<std::array<int, 2>, 4> four_way_round{{{7, 4}, {7, 3}, {5, 2}, {6, 2}}};
inline constexpr int FOUR_WAY_COLUMN = 6;
inline constexpr int FOUR_WAY_ROW = 3;
inline constexpr StoneId FOUR_WAY_STONE = stone_of(4, 5);

inline void bag_with_a_four_way() {
    bag_starting_with({0, 14, 28, 42, 56, 70, stone_of(5, 0), stone_of(4, 0), stone_of(1, 4),
                       stone_of(1, 5), FOUR_WAY_STONE, stone_of(4, 5, 1)});
}

// What the analysis tests share: the games they analyse, played from deals
// by the analysis's own players.
#pragma once

#include <algorithm>

#include "analysis/analysis.h"

// The position after the first `count` placements of line from the opening
// of order.
inline GameState after_moves(const DealOrder& order, const Line& line, int count) {
    GameState state = opening_position(order);
    Line first = line;
    first.count = static_cast<std::int16_t>(std::min<int>(count, line.count));
    play_line(state, first);
    return state;
}

// The first deal from `from` on that the greedy player loses, and its game.
struct LostGame {
    std::uint32_t deal;
    GameState end;
};
inline LostGame greedy_loss(std::uint32_t from) {
    for (std::uint32_t deal = from;; ++deal) {
        const DealOrder order = bag_order_of_deal(deal);
        const Play play = greedy_play(order);
        if (OPENING_STONES + play.line.count < STONE_COUNT) {
            return {deal, after_moves(order, play.line, play.line.count)};
        }
    }
}

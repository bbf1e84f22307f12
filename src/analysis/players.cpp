// Two players to measure a deal by, each playing it from its opening until a
// stone has no cell or the board is full: one who sees what a person sees
// (the next stone and what is left in the bag, not the order) and places it
// where the evaluation of the board after it is best, and one who takes the
// most points now.
#include "analysis/analysis.h"
#include "analysis/evaluation.h"

namespace {

using namespace analysis;

// rank(state, column, row) ranks a legal cell of the next stone; the
// highest wins, the first row by row among equals.
template <class Rank>
Play play_out(const DealOrder& order, Rank rank) {
    Play play;
    GameState state = opening_position(order);
    while (state.bag.position < STONE_COUNT) {
        const StoneId next = state.bag.stones[state.bag.position];
        bool found = false;
        std::int32_t best = 0;
        int best_column = 0, best_row = 0;
        for (int row = 0; row < BOARD_ROWS; ++row) {
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                if (cell_check_on(state.board, next, column, row) != PLACE_OK) continue;
                const std::int32_t value = rank(state, column, row);
                if (!found || value > best) {
                    found = true;
                    best = value;
                    best_column = column;
                    best_row = row;
                }
            }
        }
        if (!found) break;
        play.line.moves[play.line.count++] = make_placement_on(state, best_column, best_row);
    }
    play.score = state.score;
    return play;
}

}  // namespace

Play person_like_play(const DealOrder& order) {
    return play_out(order, [](const GameState& state, int column, int row) {
        GameState after = state;
        make_placement_on(after, column, row);
        // What a person sees of the bag: the stones not on the board.
        return evaluate(after, kinds_left_on(after.board)).value;
    });
}

Play greedy_play(const DealOrder& order) {
    return play_out(order, [](const GameState& state, int column, int row) {
        return static_cast<std::int32_t>(placement_points(state, column, row));
    });
}

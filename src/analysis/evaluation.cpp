// The evaluation of a board that the par's search and the person-like player
// share: a sum over the empty cells beside a stone, plus the score.
#include "analysis/evaluation.h"

#include <bit>

namespace analysis {

Evaluation evaluate(const GameState& state, const BoardKinds& kinds, const KindsLeft& left) {
    const EvaluationWeights& w = PAR_WEIGHTS;
    Evaluation result{w.score * state.score, 0};
    // The kinds that one empty cell and two may yet take.
    KindSet once = 0, twice = 0;
    for (int cell = 0; cell < CELLS; ++cell) {
        if (state.board[row_of(cell)][column_of(cell)] != NO_STONE) continue;
        const CellKinds& k = kinds[cell];
        const KindSet ever = k.ever & left.one;
        twice |= once & ever;
        once |= ever;
        if (k.neighbours == 0) continue;
        result.takes_now |= k.now;
        if (ever == 0) {
            result.value -= w.dead_cell;
        } else if (k.neighbours == 4) {
            result.value += w.open_hole;
        } else if (k.neighbours == 3 && k.open_sides == 1) {
            result.value += w.near_hole;
        }
    }
    const int stranded = std::popcount(left.one & ~once) + std::popcount(left.two & ~twice);
    result.value -= w.stranded_kind * stranded;
    return result;
}

Evaluation evaluate(const GameState& state, const KindsLeft& left) {
    return evaluate(state, board_kinds(state.board), left);
}

}  // namespace analysis

// How promising a board is to a player who knows which stones are left but
// not their order: the score, the 4-way holes some stone left can still fill,
// the cells one stone short of such a hole, and what is lost for good (cells
// no stone left can take, kinds of stone with nowhere to go). Integer weights
// only, so every machine ranks positions the same; they are part of the
// par's version (PAR_VERSION).
#pragma once

#include <cstdint>

#include "analysis/cell_masks.h"
#include "game/game.h"

namespace analysis {

struct EvaluationWeights {
    std::int32_t score;          // per point
    std::int32_t open_hole;      // per empty cell with four neighbours that a stone left fits
    std::int32_t near_hole;      // per empty cell with three neighbours and one side open
    std::int32_t dead_cell;      // per empty cell beside a stone that no stone left can take
    std::int32_t stranded_kind;  // per stone left that no cell may take
};
inline constexpr EvaluationWeights PAR_WEIGHTS{16, 200, 60, 30, 1000};

struct Evaluation {
    std::int32_t value;
    KindSet takes_now;  // the kinds some cell takes as the board stands
};
// left: the kinds of the stones not on the board; kinds: those of the
// board's cells, as board_kinds gives them.
Evaluation evaluate(const GameState& state, const BoardKinds& kinds, const KindsLeft& left);
Evaluation evaluate(const GameState& state, const KindsLeft& left);

}  // namespace analysis

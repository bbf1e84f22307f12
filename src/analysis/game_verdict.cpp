// Where a game slipped: walking back from the position it reached, one
// placement at a time, until the position can still be won. A game that can
// be won from some position could be won from every position before it (the
// same placements lead on), so the first winnable one met is the last of the
// game.
#include "analysis/analysis.h"

GameVerdict game_verdict(const GameState& reached, std::int32_t budget) {
    GameVerdict verdict;
    verdict.placed = reached.bag.position;
    verdict.won = reached.bag.position >= STONE_COUNT;
    for (int stones = reached.bag.position; stones >= OPENING_STONES; --stones) {
        const Winnability w = winnable(position_with(reached, stones), budget);
        verdict.positions += w.positions;
        if (stones == reached.bag.position) {
            verdict.reached = w.verdict;
            verdict.reached_positions = w.positions;
        }
        if (w.verdict == WIN_YES) {
            verdict.winnable_until = static_cast<std::int16_t>(stones);
            verdict.line = w.line;
            return verdict;
        }
        if (w.verdict == WIN_UNSETTLED) verdict.settled = false;
    }
    return verdict;
}

// The par of a deal: a beam search from the opening, a depth (one stone) at
// a time. Every position one stone on from those kept is evaluated
// (evaluation.h); the best are expanded next, as many as the depth's share
// of the budget of positions allows, and every game that ends (a full
// board, or a stone with no cell) is a candidate for the par. The budget is
// a count of positions, not a time, so every machine finds the same par.
// Version PAR_VERSION: PAR_BUDGET positions shared out evenly among the
// depths still to come, each depth getting what those before it left.
#include <algorithm>

#include "analysis/analysis.h"
#include "analysis/evaluation.h"

namespace {

using namespace analysis;

KindsLeft kinds_after(const DealOrder& order, int position) {
    KindsLeft left;
    for (int i = position; i < STONE_COUNT; ++i) add_kind(left, order[i]);
    return left;
}

void consider_end(ParSearch& s, std::int16_t score, int depth, std::int32_t parent, int column,
                  int row) {
    if (s.best_known && score <= s.best_score) return;  // the first of equals stays
    s.best_known = true;
    s.best_score = score;
    s.best_depth = depth;
    s.best_parent = parent;
    s.best_column = static_cast<std::int8_t>(column);
    s.best_row = static_cast<std::int8_t>(row);
}

void begin_depth(ParSearch& s) {
    s.next_candidate = 0;
    s.steps.emplace_back();
    const std::int32_t left = std::max(PAR_BUDGET - s.positions, 0);
    s.quota = std::max(left / std::max(MOST_PLACEMENTS - s.depth, 1), 1);
}

void expand(ParSearch& s, const ParSearch::Candidate& candidate) {
    GameState state =
        candidate.parent < 0 ? opening_position(s.order) : s.parents[candidate.parent];
    if (candidate.parent >= 0) make_placement_on(state, candidate.column, candidate.row);
    const auto index = static_cast<std::int32_t>(s.expanded.size());
    s.steps[s.depth].push_back({candidate.parent, candidate.column, candidate.row});

    const StoneId next = state.bag.stones[state.bag.position];
    const KindsLeft left = kinds_after(s.order, state.bag.position + 1);
    // The cells' kinds of this position, changed for each child where its
    // stone went and put back after.
    BoardKinds kinds = board_kinds(state.board);
    int tried = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            // The kinds only say where to look; the rules decide.
            if (state.board[row][column] != NO_STONE ||
                (kinds[row * BOARD_COLUMNS + column].now & kind_bit(next)) == 0 ||
                cell_check_on(state.board, next, column, row) != PLACE_OK) {
                continue;
            }
            GameState child = state;
            make_placement_on(child, column, row);
            ++tried;
            std::array<int, 4> beside{};
            const int sides = empty_sides(child.board, row * BOARD_COLUMNS + column, beside);
            std::array<CellKinds, 4> kept{};
            for (int i = 0; i < sides; ++i) {
                kept[i] = kinds[beside[i]];
                kinds[beside[i]] = cell_kinds(child.board, column_of(beside[i]), row_of(beside[i]));
            }
            const Evaluation e = evaluate(child, kinds, left);
            for (int i = 0; i < sides; ++i) kinds[beside[i]] = kept[i];
            // The game ends with a full board or a next stone that no cell takes.
            const bool ends = child.bag.position >= STONE_COUNT ||
                              (e.takes_now & kind_bit(child.bag.stones[child.bag.position])) == 0;
            if (ends) {
                consider_end(s, child.score, s.depth + 1, index, column, row);
            } else {
                s.children.push_back({e.value, index, static_cast<std::int8_t>(column),
                                      static_cast<std::int8_t>(row)});
            }
        }
    }
    // Only the opening can have no cell for its next stone: every later
    // position kept had one.
    if (tried == 0)
        consider_end(s, state.score, s.depth, candidate.parent, candidate.column, candidate.row);
    s.positions += tried;
    s.quota -= tried;
    s.expanded.push_back(std::move(state));
}

Par result_of(const ParSearch& s) {
    Par par;
    par.score = s.best_score;
    par.positions = s.positions;
    par.line.count = static_cast<std::int16_t>(s.best_depth);
    std::int32_t parent = s.best_parent;
    int column = s.best_column;
    int row = s.best_row;
    for (int depth = s.best_depth; depth > 0; --depth) {
        par.line.moves[depth - 1] = Placement{s.order[OPENING_STONES + depth - 1],
                                              static_cast<std::int16_t>(column),
                                              static_cast<std::int16_t>(row),
                                              0,
                                              0,
                                              false};
        const ParSearch::Step& step = s.steps[depth - 1][parent];
        parent = step.parent;
        column = step.column;
        row = step.row;
    }
    par.line = replayed(opening_position(s.order), par.line);
    return par;
}

}  // namespace

void par_begin(ParSearch& search, const DealOrder& order) {
    search = ParSearch{};
    search.order = order;
    search.candidates.push_back({0, -1, -1, -1});
    begin_depth(search);
}

bool par_step(ParSearch& s, std::int32_t max_positions, Par& result) {
    const std::int32_t stop_at = s.positions + std::max(max_positions, 1);
    while (!s.done && s.positions < stop_at) {
        // Each depth expands its best at least, whatever the budget says.
        if (s.next_candidate < s.candidates.size() && (s.quota > 0 || s.expanded.empty())) {
            expand(s, s.candidates[s.next_candidate++]);
            continue;
        }
        if (s.children.empty()) {
            s.done = true;
            break;
        }
        std::stable_sort(s.children.begin(), s.children.end(),
                         [](const ParSearch::Candidate& a, const ParSearch::Candidate& b) {
                             return a.evaluation > b.evaluation;
                         });
        s.parents.swap(s.expanded);
        s.expanded.clear();
        s.candidates.swap(s.children);
        s.children.clear();
        ++s.depth;
        begin_depth(s);
    }
    if (!s.done) return false;
    result = result_of(s);
    return true;
}

Par par(const DealOrder& order) {
    ParSearch search;
    par_begin(search, order);
    Par result;
    while (!par_step(search, PAR_BUDGET, result)) {
    }
    return result;
}

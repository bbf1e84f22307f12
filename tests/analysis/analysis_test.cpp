// The analysis checked against what it stands on: the cells' kinds against
// the rules' own answers, the pruned search against a plain one, the verdict
// of a lost game, the par worked out in slices, and a person-like player who
// never looks past the next stone.
#include <gtest/gtest.h>

#include <algorithm>

#include "analysis/cell_masks.h"
#include "analysis_support.h"

namespace {

// Positions met in real play: every position of a few deals' games, by the
// greedy player, the person-like one and the par (whose games are full of
// 4-ways and the holes they leave).
std::vector<GameState> positions_in_play() {
    std::vector<GameState> all;
    for (std::uint32_t deal = 2000; deal < 2006; ++deal) {
        const DealOrder order = bag_order_of_deal(deal);
        for (const Line& line : {greedy_play(order).line, person_like_play(order).line}) {
            for (int k = 0; k <= line.count; ++k) all.push_back(after_moves(order, line, k));
        }
    }
    const DealOrder order = bag_order_of_deal(2000);
    const Line par_line = par(order).line;
    for (int k = 0; k <= par_line.count; ++k) all.push_back(after_moves(order, par_line, k));
    return all;
}

TEST(CellKinds, TheKindsACellTakesNowAreTheRulesAnswers) {
    int cells = 0;
    for (const GameState& state : positions_in_play()) {
        for (int row = 0; row < BOARD_ROWS; ++row) {
            for (int column = 0; column < BOARD_COLUMNS; ++column) {
                if (state.board[row][column] != NO_STONE) continue;
                const analysis::CellKinds kinds = analysis::cell_kinds(state.board, column, row);
                EXPECT_EQ(kinds.now & ~kinds.ever, 0u) << "what a cell takes now it may take";
                for (StoneId stone = 0; stone < STONE_COUNT; stone += 2) {
                    const bool now = (kinds.now & analysis::kind_bit(stone)) != 0;
                    const bool rules = cell_check_on(state.board, stone, column, row) == PLACE_OK;
                    ASSERT_EQ(now, rules) << "stone " << stone << " at " << column << ", " << row
                                          << " after " << state.bag.position << " stones";
                }
                ++cells;
            }
        }
    }
    EXPECT_GT(cells, 10000);
}

// Whether every stone left can be placed, by trying every legal cell of
// each in turn and nothing else; false in `gave_up` past `budget` positions.
bool plainly_winnable(const GameState& state, long& budget, bool& gave_up) {
    if (state.bag.position >= STONE_COUNT) return true;
    if (--budget < 0) {
        gave_up = true;
        return false;
    }
    const StoneId next = state.bag.stones[state.bag.position];
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (cell_check_on(state.board, next, column, row) != PLACE_OK) continue;
            GameState after = state;
            make_placement_on(after, column, row);
            if (plainly_winnable(after, budget, gave_up)) return true;
            if (gave_up) return false;
        }
    }
    return false;
}

// Sixteen stones from the end of a winning line, each legal cell for each of
// the next two stones: positions won and lost, small enough for the plain
// search to settle. The prunings must never call one lost that is not, nor
// the search stop short of a line that fills the board.
TEST(Winnable, AgreesWithAPlainSearchNearTheEnd) {
    constexpr int STONES_LEFT = 16;
    int won = 0, lost = 0, skipped = 0;
    for (std::uint32_t deal = 3000; deal < 3024; ++deal) {
        const DealOrder order = bag_order_of_deal(deal);
        const GameState from = opening_position(order);
        const Winnability whole = winnable(from);
        ASSERT_EQ(whole.verdict, WIN_YES) << "deal " << deal;
        const GameState base = after_moves(order, whole.line, whole.line.count - STONES_LEFT);
        std::vector<GameState> asked;
        for (int a = 0; a < analysis::CELLS; ++a) {
            const int ca = analysis::column_of(a), ra = analysis::row_of(a);
            if (cell_check_on(base.board, order[base.bag.position], ca, ra) != PLACE_OK) continue;
            GameState one = base;
            make_placement_on(one, ca, ra);
            for (int b = 0; b < analysis::CELLS; ++b) {
                const int cb = analysis::column_of(b), rb = analysis::row_of(b);
                if (cell_check_on(one.board, order[one.bag.position], cb, rb) != PLACE_OK) continue;
                GameState two = one;
                make_placement_on(two, cb, rb);
                asked.push_back(two);
            }
        }
        for (const GameState& state : asked) {
            long budget = 20000;
            bool gave_up = false;
            const bool plain = plainly_winnable(state, budget, gave_up);
            if (gave_up) {
                ++skipped;
                continue;
            }
            const Winnability w = winnable(state);
            ASSERT_NE(w.verdict, WIN_UNSETTLED);
            ASSERT_EQ(w.verdict == WIN_YES, plain) << "deal " << deal;
            if (plain) {
                GameState end = state;
                EXPECT_TRUE(play_line(end, w.line));
                EXPECT_EQ(end.bag.position, STONE_COUNT);
                ++won;
            } else {
                ++lost;
            }
        }
    }
    EXPECT_GE(won, 100);
    EXPECT_GE(lost, 40);
    EXPECT_LT(skipped, won + lost);
}

TEST(Winnable, VerdictsAtTheEdges) {
    const LostGame loss = greedy_loss(1000);
    const DealOrder order = loss.end.bag.stones;
    const Winnability whole = winnable(opening_position(order));
    ASSERT_EQ(whole.verdict, WIN_YES);
    const GameState full = after_moves(order, whole.line, whole.line.count);
    struct Case {
        const char* name;
        GameState position;
        std::int32_t budget;
        WinVerdict verdict;
        int line;  // placements in the winning line
    } cases[] = {
        {"the opening", opening_position(order), WINNABLE_BUDGET, WIN_YES, MOST_PLACEMENTS},
        {"a full board", full, WINNABLE_BUDGET, WIN_YES, 0},
        {"a stone with no cell", loss.end, WINNABLE_BUDGET, WIN_NO, 0},
        {"a budget too small", opening_position(order), 3, WIN_UNSETTLED, 0},
    };
    for (const Case& c : cases) {
        const Winnability w = winnable(c.position, c.budget);
        EXPECT_EQ(w.verdict, c.verdict) << c.name;
        EXPECT_EQ(w.line.count, c.line) << c.name;
        EXPECT_LE(w.positions, c.budget) << c.name;
        GameState end = c.position;
        EXPECT_TRUE(play_line(end, w.line)) << c.name;
    }
}

TEST(GameVerdict, ALostGameCouldBeWonUntilItsLastWinnablePosition) {
    const LostGame loss = greedy_loss(1000);
    const GameVerdict v = game_verdict(loss.end);
    EXPECT_EQ(v.placed, loss.end.bag.position);
    EXPECT_FALSE(v.won);
    EXPECT_EQ(v.reached, WIN_NO);
    EXPECT_TRUE(v.settled);
    ASSERT_GE(v.winnable_until, OPENING_STONES);
    ASSERT_LT(v.winnable_until, v.placed);
    GameState from = position_with(loss.end, v.winnable_until);
    EXPECT_TRUE(play_line(from, v.line));
    EXPECT_EQ(from.bag.position, STONE_COUNT) << "the line fills the board";
    EXPECT_EQ(winnable(position_with(loss.end, v.winnable_until + 1)).verdict, WIN_NO)
        << "the next placement lost it";

    const GameVerdict won = game_verdict(from);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.reached, WIN_YES);
    EXPECT_EQ(won.winnable_until, STONE_COUNT);
    EXPECT_EQ(won.line.count, 0);
}

TEST(Par, WorkedOutInSlicesItIsTheSame) {
    for (const std::uint32_t deal : {1000u, 1001u}) {
        const DealOrder order = bag_order_of_deal(deal);
        const Par whole = par(order);
        ParSearch search;
        par_begin(search, order);
        Par sliced;
        int slices = 1;
        while (!par_step(search, 997, sliced)) ++slices;
        EXPECT_GT(slices, 50);
        EXPECT_EQ(sliced.score, whole.score) << "deal " << deal;
        EXPECT_EQ(sliced.positions, whole.positions);
        ASSERT_EQ(sliced.line.count, whole.line.count);
        for (int i = 0; i < whole.line.count; ++i) {
            EXPECT_EQ(sliced.line.moves[i].column, whole.line.moves[i].column);
            EXPECT_EQ(sliced.line.moves[i].row, whole.line.moves[i].row);
        }
        // A whole game: it ends where the next stone has no cell, or full.
        GameState end = opening_position(order);
        ASSERT_TRUE(play_line(end, whole.line));
        EXPECT_EQ(end.score, whole.score);
        if (end.bag.position < STONE_COUNT) {
            game.board = end.board;
            game.bag = end.bag;
            EXPECT_EQ(any_legal_move(), 0) << "deal " << deal;
        }
    }
}

TEST(DealAnalysis, KeepsTheAnswersOfTheDealNamed) {
    const DealOrder a = bag_order_of_deal(1000);
    const DealOrder b = bag_order_of_deal(1001);
    deal_analysis = DealAnalysis{};
    analysis_start(a);
    int slices = 1;
    while (!analysis_par_step(5000)) ++slices;
    EXPECT_GT(slices, 10);
    EXPECT_EQ(analysis_par().score, par(a).score);
    EXPECT_EQ(analysis_person_like().score, person_like_play(a).score);
    const LostGame loss = greedy_loss(1000);
    EXPECT_EQ(analysis_verdict(loss.end).winnable_until, game_verdict(loss.end).winnable_until);

    analysis_start(a);  // the same deal again keeps what is known
    EXPECT_TRUE(deal_analysis.par_known);
    analysis_start(b);
    EXPECT_FALSE(deal_analysis.par_known);
    EXPECT_FALSE(deal_analysis.person_like_known);
    EXPECT_FALSE(deal_analysis.verdict_known);
    EXPECT_EQ(analysis_par().score, par(b).score);
    deal_analysis = DealAnalysis{};
}

// Two bags alike up to some stone and different after it: a player who sees
// only the next stone and the stones left plays them alike up to there.
TEST(Players, ThePersonLikePlayerNeverLooksPastTheNextStone) {
    for (const std::uint32_t deal : {1000u, 1003u, 1007u}) {
        const DealOrder order = bag_order_of_deal(deal);
        for (const int alike : {7, 20, 40}) {
            DealOrder other = order;
            std::reverse(other.begin() + alike, other.end());
            const Play one = person_like_play(order);
            const Play two = person_like_play(other);
            const int placed = std::min<int>(alike - OPENING_STONES, one.line.count);
            for (int i = 0; i < placed; ++i) {
                ASSERT_EQ(one.line.moves[i].column, two.line.moves[i].column)
                    << "deal " << deal << ", stone " << OPENING_STONES + i + 1;
                ASSERT_EQ(one.line.moves[i].row, two.line.moves[i].row);
            }
        }
    }
}

}  // namespace

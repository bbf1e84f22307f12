// Placement and scoring, without a screen: the worked examples on any board,
// the border cells, the opening's legal cells, a game of placements,
// take-backs and 4-ways, and the score's 16-bit limit.
#include <vector>

#include "game_fixture.h"
#include "platform/dos.h"

using PlacementTest = RulesTest;

namespace {

struct Pair {
    int colour, symbol;
};

struct Example {
    std::vector<Pair> neighbours;
    int n, m, c, s;
    PlaceCheck result;
    int points;  // for PLACE_OK
};

// The next stone is id 34: colour 2, symbol 5. A neighbour (2, 5) is its
// other copy, id 35.
const std::vector<Example> examples = {
    {{{2, 0}}, 1, 1, 1, 0, PLACE_OK, 1},
    {{{0, 0}}, 1, 0, 0, 0, PLACE_MISMATCH, 0},
    {{{2, 1}, {4, 5}}, 2, 2, 1, 1, PLACE_OK, 2},
    {{{2, 1}, {2, 3}}, 2, 2, 2, 0, PLACE_BAD_MIX, 0},
    {{{2, 5}, {2, 0}}, 2, 2, 2, 1, PLACE_OK, 2},
    {{{2, 5}, {0, 0}}, 2, 1, 1, 1, PLACE_MISMATCH, 0},
    {{{2, 0}, {2, 1}, {3, 5}}, 3, 3, 2, 1, PLACE_OK, 4},
    {{{2, 0}, {4, 5}, {1, 5}}, 3, 3, 1, 2, PLACE_OK, 4},
    {{{2, 0}, {2, 1}, {2, 3}}, 3, 3, 3, 0, PLACE_BAD_MIX, 0},
    {{{2, 0}, {2, 1}, {0, 5}, {4, 5}}, 4, 4, 2, 2, PLACE_OK, 18},
    {{{2, 0}, {2, 1}, {2, 3}, {4, 5}}, 4, 4, 3, 1, PLACE_BAD_MIX, 0},
    {{{2, 5}, {2, 0}, {4, 5}, {1, 5}}, 4, 4, 2, 3, PLACE_OK, 18},
};

}  // namespace

TEST_F(PlacementTest, WorkedExamples) {
    // The target (5, 3) and its neighbours left, below, right, above.
    const int neighbour_cells[4][2] = {{4, 3}, {5, 4}, {6, 3}, {5, 2}};
    for (std::size_t e = 0; e < examples.size(); ++e) {
        SetUp();
        const Example& x = examples[e];
        bag_starting_with({34});
        game.bag.position = 0;
        for (std::size_t i = 0; i < x.neighbours.size(); ++i) {
            const Pair& p = x.neighbours[i];
            const bool twin = p.colour == 2 && p.symbol == 5;
            game.board[neighbour_cells[i][1]][neighbour_cells[i][0]] =
                stone_of(p.colour, p.symbol, twin ? 1 : 0);
        }
        SCOPED_TRACE("example " + std::to_string(e + 1));
        EXPECT_EQ(cell_neighbours(5, 3), x.n);
        EXPECT_EQ(cell_matches(MATCH_ANY, 5, 3), x.m);
        EXPECT_EQ(cell_matches(MATCH_COLOUR, 5, 3), x.c);
        EXPECT_EQ(cell_matches(MATCH_SYMBOL, 5, 3), x.s);
        EXPECT_EQ(cell_check(5, 3), x.result);
        if (x.result != PLACE_OK) continue;
        EXPECT_EQ(placement_points(game, 5, 3), x.points);
        const Placement placed = make_placement(5, 3);
        EXPECT_EQ(placed.stone, 34);
        EXPECT_EQ(placed.column, 5);
        EXPECT_EQ(placed.row, 3);
        EXPECT_EQ(placed.points, x.points);
        EXPECT_EQ(placed.quad, x.n == 4);
        EXPECT_EQ(placed.bonus, x.n == 4 ? 10 : 0);
        EXPECT_EQ(game.board[3][5], 34);
        EXPECT_EQ(game.quad_count, x.n == 4 ? 1 : 0);
        EXPECT_EQ(game.bag.position, 1);
        EXPECT_EQ(game.score, x.points);
        EXPECT_EQ(game.history.count, 1);
    }
}

TEST_F(PlacementTest, OccupiedAndIsolatedCells) {
    bag_starting_with({34});
    game.board[0][3] = 20;  // no neighbours, still occupied
    EXPECT_EQ(cell_check(3, 0), PLACE_OCCUPIED);
    EXPECT_EQ(cell_check(8, 5), PLACE_NO_NEIGHBOUR);
    // Diagonal stones are not neighbours, and rows do not wrap.
    game.board[4][7] = 34 + 1;
    game.board[2][11] = 36;
    EXPECT_EQ(cell_check(8, 5), PLACE_NO_NEIGHBOUR);
    EXPECT_EQ(cell_neighbours(0, 3), 0) << "(11, 2) is not left of (0, 3)";
    // Cells off the board never take a stone.
    EXPECT_EQ(cell_check(-1, 0), PLACE_OCCUPIED);
    EXPECT_EQ(cell_check(12, 0), PLACE_OCCUPIED);
    EXPECT_EQ(cell_check(0, 8), PLACE_OCCUPIED);
}

TEST_F(PlacementTest, BorderAndCornerCellsAreNeverFourWays) {
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            // Every other cell full.
            for (auto& r : game.board) r.fill(0);
            game.board[row][column] = NO_STONE;
            const bool edge_c = column == 0 || column == BOARD_COLUMNS - 1;
            const bool edge_r = row == 0 || row == BOARD_ROWS - 1;
            const int expected = 4 - edge_c - edge_r;
            EXPECT_EQ(cell_neighbours(column, row), expected) << column << ", " << row;
        }
    }
}

TEST_F(PlacementTest, EveryNextStoneFitsTheOpening) {
    for (unsigned seed : {1u, 2u, 3u, 1234u}) {
        dos::srand(seed);
        bag_shuffle();
        bag_rewind();
        opening_layout();
        for (int i = OPENING_STONES; i < STONE_COUNT; ++i) {
            game.bag.position = static_cast<std::int16_t>(i);
            EXPECT_EQ(any_legal_move(), 1) << "seed " << seed << ", stone " << bag_next();
        }
    }
}

TEST_F(PlacementTest, NoLegalMove) {
    bag_starting_with({stone_of(1, 1)});
    game.bag.position = 0;
    game.board[3][3] = stone_of(0, 0);
    EXPECT_EQ(any_legal_move(), 0);
    game.board[6][9] = stone_of(1, 4);
    EXPECT_EQ(any_legal_move(), 1);
    game.bag.position = STONE_COUNT;
    EXPECT_EQ(any_legal_move(), 0) << "an empty bag has no next stone to place";
    // Nothing is placed from an empty bag, nor off the board.
    const GameState before = game;
    EXPECT_EQ(make_placement(9, 5).stone, NO_STONE);
    game.bag.position = 6;
    EXPECT_EQ(make_placement(12, 0).stone, NO_STONE);
    game.bag.position = STONE_COUNT;
    EXPECT_EQ(game.board, before.board);
    EXPECT_EQ(game.score, before.score);
    EXPECT_EQ(game.history.count, before.history.count);
}

// The bag of laid_bags.h: four placements round (6, 3), then a 4-way into it.
class FourWayTest : public RulesTest {
protected:
    void SetUp() override {
        RulesTest::SetUp();
        bag_with_a_four_way();
        begin_game();
    }

    void lay_the_four() {
        for (const auto& [column, row] : four_way_round) play(column, row);
    }

    void expect(int score, int count, int quads, int left) {
        EXPECT_EQ(game.score, score);
        EXPECT_EQ(game.history.count, count);
        EXPECT_EQ(game.quad_count, quads);
        EXPECT_EQ(bag_left(), left);
        int sum = 0;
        for (int i = 0; i < game.history.count; ++i) sum += game.history.points[i];
        EXPECT_EQ(sum, game.score) << "the score is the sum of the recorded points";
    }
};

TEST_F(FourWayTest, PlaceTakeBackAndPlaceAgain) {
    const Board opening = game.board;
    EXPECT_EQ(undo(), 0) << "nothing to take back after the opening";
    EXPECT_EQ(game.board, opening);
    expect(0, 0, 0, 66);

    EXPECT_EQ(play(7, 4), 1);
    expect(1, 1, 0, 65);
    EXPECT_EQ(play(7, 3), 1);
    EXPECT_EQ(play(5, 2), 1);
    EXPECT_EQ(play(6, 2), 1);
    expect(4, 4, 0, 62);

    EXPECT_EQ(play(6, 3), 18);
    expect(22, 5, 1, 61);
    EXPECT_EQ(game.board[3][6], FOUR_WAY_STONE);

    const Placement taken = undo_placement();
    EXPECT_EQ(taken.stone, FOUR_WAY_STONE);
    EXPECT_EQ(taken.column, 6);
    EXPECT_EQ(taken.row, 3);
    EXPECT_EQ(taken.points, 18);
    EXPECT_TRUE(taken.quad);
    EXPECT_EQ(taken.bonus, 10);
    expect(4, 4, 0, 62);
    EXPECT_EQ(game.board[3][6], NO_STONE);
    EXPECT_EQ(bag_next(), FOUR_WAY_STONE);

    EXPECT_EQ(play(6, 3), 18);
    expect(22, 5, 1, 61);

    // Taking back all the way to the opening, then no further.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(undo(), 1);
    expect(0, 0, 0, 66);
    EXPECT_EQ(undo(), 0);
    EXPECT_EQ(game.board, opening);
    EXPECT_EQ(game.bag.position, 6);
}

TEST_F(FourWayTest, ConsecutiveFourWayBonusesDouble) {
    lay_the_four();
    const int base_score = game.score;
    for (int k = 1; k <= 11; ++k) {
        // The k-th 4-way of the game.
        game.quad_count = static_cast<std::int16_t>(k - 1);
        const Placement placed = make_placement(6, 3);
        EXPECT_EQ(placed.points, 8 + 10 * (1 << (k - 1))) << "4-way " << k;
        EXPECT_EQ(placed.bonus, 10 * (1 << (k - 1))) << "4-way " << k;
        EXPECT_EQ(game.quad_count, k);
        EXPECT_EQ(undo(), 1);
    }
    EXPECT_EQ(game.score, base_score);
}

// The twelfth 4-way's full bonus, 20480, no longer fits the 16-bit score; it
// is held so that the score stays within 32767 with 8 points left for every
// stone still to come, and its take-back gives back exactly what it added.
TEST_F(FourWayTest, TwelfthAndThirteenthFourWayKeepTheScoreInSixteenBits) {
    lay_the_four();
    // As if eleven 4-ways had been played: their bonuses alone are 20470.
    game.quad_count = 11;
    game.score = 20600;
    const int left_after = bag_left() - 1;

    const std::int16_t foreseen = placement_points(game, 6, 3);
    const std::int16_t twelfth = play(6, 3);
    EXPECT_EQ(foreseen, twelfth);
    EXPECT_EQ(twelfth, 32767 - 20600 - 8 * left_after);
    EXPECT_GE(twelfth, 8);
    EXPECT_LT(twelfth, 8 + 20480);
    EXPECT_EQ(game.quad_count, 12);
    EXPECT_EQ(game.score, 20600 + twelfth);
    EXPECT_GT(game.score, 0);

    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(game.score, 20600);
    EXPECT_EQ(game.quad_count, 11);

    // The thirteenth: a full bonus of 40960 would not even fit a 16-bit entry.
    game.quad_count = 12;
    game.score = 32200;
    const std::int16_t thirteenth = play(6, 3);
    EXPECT_EQ(thirteenth, 8 + (32767 - 32200 - 8 - 8 * left_after));
    EXPECT_EQ(game.quad_count, 13);
    EXPECT_LE(game.score, 32767);
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(game.score, 32200);
    EXPECT_EQ(game.quad_count, 12);

    // With no room left at all a 4-way still scores its 8, which is how a
    // take-back knows it, and the score still stops at the limit.
    game.score = 32767 - 8 * left_after - 8;
    EXPECT_EQ(play(6, 3), 8);
    EXPECT_EQ(game.score, 32767 - 8 * left_after);
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(game.quad_count, 12);
}

// Only a score set by hand gets this close to the limit (see quad_bonus):
// a sum that would leave 16 bits stops at the limit instead of wrapping.
TEST_F(FourWayTest, ScoreNeverWrapsPastTheLimit) {
    game.score = 32767;
    EXPECT_EQ(play(7, 4), 1);
    EXPECT_EQ(game.score, 32767);
    game.history.points[0] = 100;
    game.score = -32760;
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(game.score, -32768);
}

// The decisions asked of a copy of the game answer for that copy, whatever
// the live game holds meanwhile: its board, its next stone, its 4-ways.
TEST_F(FourWayTest, DecisionsAnswerForThePositionTheyAreGiven) {
    lay_the_four();
    GameState copy = game;
    begin_game();  // the live game back at its opening
    ASSERT_NE(game.board, copy.board);

    EXPECT_EQ(cell_check_on(copy.board, FOUR_WAY_STONE, 6, 3), PLACE_OK);
    EXPECT_EQ(cell_check_on(copy.board, stone_of(4, 4), 6, 3), PLACE_MISMATCH);
    EXPECT_EQ(cell_check_on(copy.board, FOUR_WAY_STONE, 6, 2), PLACE_OCCUPIED);
    EXPECT_EQ(cell_check_on(game.board, FOUR_WAY_STONE, 6, 2), PLACE_NO_NEIGHBOUR);
    EXPECT_EQ(cell_neighbours_on(copy.board, 6, 3), 4);
    EXPECT_EQ(cell_matches_on(copy.board, FOUR_WAY_STONE, MATCH_SYMBOL, 6, 3), 2);
    EXPECT_EQ(cell_matches_on(copy.board, NO_STONE, MATCH_ANY, 6, 3), 0);

    EXPECT_EQ(placement_points(copy, 6, 3), 18);
    copy.quad_count = 2;
    EXPECT_EQ(placement_points(copy, 6, 3), 8 + 40);
    EXPECT_EQ(placement_points(copy, 6, 1), 1) << "one neighbour, (6, 2)";
    EXPECT_EQ(copy.quad_count, 2) << "asking changes nothing";
    EXPECT_EQ(game.quad_count, 0);
}

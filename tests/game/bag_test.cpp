// The bag: the shuffle's guarantees over many seeds and its pinned orders,
// drawing in order, take-backs that never reach the opening, and the opening
// layout.
#include <array>
#include <set>

#include "game_fixture.h"
#include "platform/dos.h"

using BagTest = RulesTest;

// Each of the 500 seeds must give a permutation of the 72 ids whose first six stones differ
// pairwise in both colour and symbol. The order itself is left to the pinned deals further down.
TEST_F(BagTest, ShuffleGivesEveryStoneOnceAndAnOpeningOfSixColoursAndSymbols) {
    for (unsigned seed = 0; seed < 500; ++seed) {
        dos::srand(seed);
        // An arbitrary value set before the shuffle, so that a shuffle which reset the position
        // would be noticed. Rewinding is a separate step that callers make themselves.
        game.bag.position = 17;
        bag_shuffle();
        EXPECT_EQ(game.bag.position, 17) << "the shuffle leaves the position alone";

        std::array<int, STONE_COUNT> seen{};
        for (const StoneId id : game.bag.stones) {
            // The range checks must be fatal: the id indexes seen just below, and a bad one would
            // write outside the array.
            ASSERT_GE(id, 0);
            ASSERT_LT(id, STONE_COUNT);
            ++seen[id];
        }
        for (int id = 0; id < STONE_COUNT; ++id) ASSERT_EQ(seen[id], 1) << "seed " << seed;

        // A set drops duplicates, so six stones yield a size of 6 only when no colour, or no
        // symbol, occurs twice.
        std::set<int> colours, symbols;
        for (int i = 0; i < OPENING_STONES; ++i) {
            colours.insert(stone_colour(game.bag.stones[i]));
            symbols.insert(stone_symbol(game.bag.stones[i]));
        }
        ASSERT_EQ(colours.size(), 6u) << "seed " << seed;
        ASSERT_EQ(symbols.size(), 6u) << "seed " << seed;
    }
}

// Every game's order follows from the seed: the same seed deals the same
// 72 stones on every build and machine, and these are the orders the game
// deals (946684800 is the start the headless runner gives by default).
struct Deal {
    unsigned seed;
    std::array<StoneId, STONE_COUNT> stones;
};

// Seeds 0 and 1 share one order, while 65535 and 4294967295 do not, so the bits above the low
// sixteen count. In the first row the opening 0, 15, 68, 31, 40, 58 has colours 0, 1, 5, 2, 3, 4
// and symbols 0, 1, 4, 3, 2, 5.
const Deal deals[] = {
    {0u, {0,  15, 68, 31, 40, 58, 49, 55, 59, 69, 30, 60, 66, 32, 43, 47, 39, 51,
          8,  29, 48, 34, 35, 24, 62, 19, 12, 50, 11, 38, 46, 44, 56, 33, 27, 41,
          20, 57, 21, 17, 3,  70, 5,  18, 25, 14, 54, 64, 65, 52, 2,  9,  42, 63,
          36, 16, 45, 23, 71, 53, 10, 1,  67, 22, 61, 7,  6,  37, 4,  26, 13, 28}},
    {1u, {0,  15, 68, 31, 40, 58, 49, 55, 59, 69, 30, 60, 66, 32, 43, 47, 39, 51,
          8,  29, 48, 34, 35, 24, 62, 19, 12, 50, 11, 38, 46, 44, 56, 33, 27, 41,
          20, 57, 21, 17, 3,  70, 5,  18, 25, 14, 54, 64, 65, 52, 2,  9,  42, 63,
          36, 16, 45, 23, 71, 53, 10, 1,  67, 22, 61, 7,  6,  37, 4,  26, 13, 28}},
    {2u, {1,  71, 52, 14, 43, 33, 40, 60, 64, 6,  34, 45, 0,  50, 54, 51, 38, 35,
          36, 15, 20, 8,  28, 47, 69, 65, 27, 41, 22, 26, 56, 68, 4,  31, 5,  42,
          67, 58, 32, 16, 19, 66, 13, 70, 62, 53, 12, 18, 57, 29, 55, 21, 2,  10,
          61, 24, 11, 37, 46, 48, 3,  17, 25, 59, 39, 44, 30, 9,  23, 7,  63, 49}},
    {42u, {31, 52, 47, 14, 61, 9,  17, 46, 36, 68, 32, 48, 13, 58, 56, 45, 19, 40,
           29, 49, 2,  63, 39, 16, 11, 54, 43, 64, 35, 67, 51, 1,  26, 25, 8,  41,
           20, 10, 27, 44, 5,  70, 60, 38, 12, 3,  21, 28, 24, 55, 62, 69, 30, 15,
           34, 18, 6,  53, 22, 57, 37, 23, 0,  50, 59, 33, 4,  65, 71, 7,  66, 42}},
    {1991u, {3,  65, 22, 55, 32, 36, 17, 25, 68, 24, 70, 48, 4,  69, 30, 56, 52, 9,
             2,  7,  61, 29, 0,  67, 45, 39, 16, 58, 18, 53, 46, 5,  34, 47, 19, 28,
             38, 15, 42, 62, 54, 66, 23, 8,  31, 20, 21, 71, 35, 44, 26, 49, 10, 51,
             33, 11, 13, 14, 57, 64, 60, 50, 59, 40, 6,  63, 43, 27, 37, 1,  41, 12}},
    {32767u, {21, 25, 39, 7,  64, 58, 44, 16, 19, 70, 38, 4,  9,  18, 49, 30, 23, 10,
              56, 32, 26, 11, 12, 13, 42, 27, 1,  43, 50, 45, 54, 17, 24, 33, 28, 47,
              52, 46, 29, 31, 40, 68, 41, 69, 65, 22, 37, 48, 8,  2,  34, 63, 57, 66,
              35, 5,  15, 51, 59, 6,  55, 0,  36, 62, 60, 67, 3,  71, 14, 20, 53, 61}},
    {65535u, {43, 50, 8,  23, 28, 60, 36, 41, 5,  49, 16, 68, 3,  12, 70, 15, 4,  34,
              56, 27, 33, 14, 61, 58, 21, 53, 54, 2,  52, 20, 65, 1,  42, 39, 40, 47,
              55, 24, 57, 11, 37, 63, 45, 0,  32, 22, 25, 6,  62, 26, 7,  30, 9,  19,
              35, 51, 17, 10, 71, 44, 67, 69, 31, 13, 59, 64, 29, 66, 48, 46, 38, 18}},
    {946684800u, {29, 20, 10, 62, 42, 49, 9,  34, 63, 61, 8,  38, 4,  26, 64, 47, 33, 36,
                  50, 22, 65, 71, 57, 19, 43, 18, 51, 21, 45, 30, 32, 56, 37, 70, 14, 16,
                  68, 44, 25, 60, 39, 27, 46, 35, 3,  41, 11, 28, 52, 1,  6,  40, 7,  55,
                  31, 69, 13, 5,  59, 15, 23, 0,  54, 2,  66, 17, 24, 48, 53, 67, 58, 12}},
    {4294967295u, {71, 1,  45, 51, 30, 16, 56, 31, 48, 17, 15, 21, 5,  38, 28, 12, 40, 66,
                   22, 18, 41, 4,  55, 44, 0,  69, 42, 53, 64, 14, 13, 62, 2,  67, 57, 26,
                   54, 29, 33, 20, 9,  7,  46, 8,  49, 39, 50, 65, 70, 19, 52, 10, 58, 11,
                   68, 47, 43, 6,  59, 27, 32, 37, 25, 3,  36, 35, 61, 24, 34, 63, 60, 23}},

};

TEST_F(BagTest, EachSeedDealsItsOwnPinnedOrder) {
    for (const Deal& deal : deals) {
        // Seeding again before each shuffle keeps the rows independent, so they can be reordered
        // or extended without changing the others.
        dos::srand(deal.seed);
        bag_shuffle();
        EXPECT_EQ(game.bag.stones, deal.stones) << "seed " << deal.seed;
    }
}

TEST_F(BagTest, StoneIdentity) {
    struct Case {
        StoneId id;
        int colour, symbol, picture;
    };
    // Ids come in pairs that share a picture: 0 and 1 are two copies of picture 0, 70 and 71 of
    // picture 35. Twelve consecutive ids share a colour, so 13 is already colour 1, and as the
    // second copy of picture 6 it has symbol 0.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 0}, Case{13, 1, 0, 6}, Case{35, 2, 5, 17},
                          Case{70, 5, 5, 35}, Case{71, 5, 5, 35}}) {
        EXPECT_EQ(stone_colour(c.id), c.colour) << c.id;
        EXPECT_EQ(stone_symbol(c.id), c.symbol) << c.id;
        EXPECT_EQ(stone_picture(c.id), c.picture) << c.id;
        // Ties the three functions together; for id 35 this is 6 * 2 + 5 = 17.
        EXPECT_EQ(stone_picture(c.id), 6 * c.colour + c.symbol) << c.id;
    }
}

TEST_F(BagTest, OpeningLayoutPutsTheFirstSixInCornersAndCentre) {
    dos::srand(7);
    bag_shuffle();
    // Starts well into the bag, so the position of 6 expected below can only come from the rewind
    // and the layout.
    game.bag.position = 40;
    bag_rewind();
    opening_layout();

    // Pairs are column first, then row, in the order the stones are laid. The board is indexed the
    // other way round, so {11, 0} is board[0][11].
    const std::array<std::array<int, 2>, 6> cells{
        {{0, 0}, {11, 0}, {0, 7}, {11, 7}, {5, 3}, {6, 4}}};
    int occupied = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            occupied += game.board[row][column] != NO_STONE;
        }
    }
    // Together with the six cell checks below, this total shows that no other cell was filled.
    EXPECT_EQ(occupied, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(game.board[cells[i][1]][cells[i][0]], game.bag.stones[i])
            << "opening stone " << i;
    }
    EXPECT_EQ(game.bag.position, 6);
    EXPECT_EQ(bag_next(), game.bag.stones[6]);
    EXPECT_EQ(bag_left(), 66);
    // Six stones have left the bag, yet none counts as drawn: the opening is the floor for
    // take-backs.
    EXPECT_EQ(bag_last_drawn(), NO_STONE);
    EXPECT_EQ(bag_take_back(), NO_STONE);
    EXPECT_EQ(game.bag.position, 6);
    // Only (6, 3) and (5, 4) touch both central stones.
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (game.board[row][column] != NO_STONE) continue;
            const bool centre = (column == 6 && row == 3) || (column == 5 && row == 4);
            // Compares two truth values, so it fails both when a central cell lacks its two
            // neighbours and when another empty cell has exactly two.
            EXPECT_EQ(cell_neighbours(column, row) == 2, centre) << column << ", " << row;
        }
    }
}

TEST_F(BagTest, DrawingAndTakingBack) {
    bag_starting_with({});
    // Position 6 is where play starts after the opening, so one draw and one take-back reach the
    // floor, and the second take-back must leave the position alone.
    game.bag.position = 6;
    EXPECT_EQ(bag_draw(), game.bag.stones[6]);
    EXPECT_EQ(game.bag.position, 7);
    EXPECT_EQ(bag_last_drawn(), game.bag.stones[6]);
    EXPECT_EQ(bag_take_back(), game.bag.stones[6]);
    EXPECT_EQ(game.bag.position, 6);
    EXPECT_EQ(bag_take_back(), NO_STONE);
    EXPECT_EQ(game.bag.position, 6);

    // 72 is one past the last stone and means an empty bag. Drawing then answers NO_STONE without
    // advancing, while the last drawn stone is still the one at index 71.
    bag_set_position(72);
    EXPECT_EQ(bag_draw(), NO_STONE);
    EXPECT_EQ(bag_next(), NO_STONE);
    EXPECT_EQ(game.bag.position, 72);
    EXPECT_EQ(bag_left(), 0);
    EXPECT_EQ(bag_last_drawn(), game.bag.stones[71]);

    // An index outside the bag answers 0, not NO_STONE. Since 0 is also a real stone's id, the
    // answer alone does not reveal a bad index.
    EXPECT_EQ(bag_stone_at(-1), 0);
    EXPECT_EQ(bag_stone_at(72), 0);
    EXPECT_EQ(bag_stone_at(71), game.bag.stones[71]);
}

TEST_F(BagTest, LoadAndPositionFromAStoredGame) {
    std::array<StoneId, STONE_COUNT> stored{};
    // The ids in descending order, 71 down to 0: still each stone once, but easy to tell from an
    // ordinary bag.
    for (int i = 0; i < STONE_COUNT; ++i) stored[i] = static_cast<StoneId>(71 - i);
    game.bag.position = 9;
    bag_load(stored);
    EXPECT_EQ(game.bag.stones, stored);
    // Loading replaces the stones only, so whoever restores a game must set the position
    // separately.
    EXPECT_EQ(game.bag.position, 9);
    // A damaged file's position stays inside the bag.
    for (const auto& [given, kept] :
         {std::array{-5, 0}, std::array{0, 0}, std::array{72, 72}, std::array{300, 72}}) {
        // Values are clamped to 0 through 72, both ends included: -5 becomes 0 and 300 becomes 72.
        // The lower bound here is 0, not the 6 at which take-backs stop.
        bag_set_position(given);
        EXPECT_EQ(game.bag.position, kept) << given;
    }
}

TEST_F(BagTest, RestartReplaysTheSameOpeningAndNextStones) {
    dos::srand(99);
    bag_shuffle();
    begin_game();
    // A copy, because the placements below change the live board.
    const Board opening = game.board;
    std::array<StoneId, 4> next{};
    for (int i = 0; i < 4; ++i) {
        // Noted before the placement, which draws this stone and moves the bag on to the next.
        next[i] = bag_next();
        // Anywhere legal will do.
        bool placed = false;
        // Scans row by row and takes the first legal cell; testing placed in both loop conditions
        // ends both loops, so each stone is placed once.
        for (int row = 0; row < BOARD_ROWS && !placed; ++row) {
            for (int column = 0; column < BOARD_COLUMNS && !placed; ++column) {
                if (cell_check(column, row) == PLACE_OK) {
                    play(column, row);
                    placed = true;
                }
            }
        }
        ASSERT_TRUE(placed);
    }
    begin_game();  // what Restart does
    EXPECT_EQ(game.board, opening);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.history.count, 0);
    // Drawing moves through positions 6 to 9, which must hold the four stones noted earlier, as
    // nothing shuffled the bag in between.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bag_draw(), next[i]);
}

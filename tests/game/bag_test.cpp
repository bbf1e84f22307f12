// The bag: the shuffle's guarantees over many seeds, drawing in order,
// take-backs that never reach the opening, and the opening layout.
#include <array>
#include <set>

#include "game_fixture.h"
#include "platform/dos.h"

using BagTest = RulesTest;

TEST_F(BagTest, ShuffleGivesEveryStoneOnceAndAnOpeningOfSixColoursAndSymbols) {
    for (unsigned seed = 0; seed < 500; ++seed) {
        dos::srand(seed);
        game.bag.position = 17;
        bag_shuffle();
        EXPECT_EQ(game.bag.position, 17) << "the shuffle leaves the position alone";

        std::array<int, STONE_COUNT> seen{};
        for (const StoneId id : game.bag.stones) {
            ASSERT_GE(id, 0);
            ASSERT_LT(id, STONE_COUNT);
            ++seen[id];
        }
        for (int id = 0; id < STONE_COUNT; ++id) ASSERT_EQ(seen[id], 1) << "seed " << seed;

        std::set<int> colours, symbols;
        for (int i = 0; i < OPENING_STONES; ++i) {
            colours.insert(stone_colour(game.bag.stones[i]));
            symbols.insert(stone_symbol(game.bag.stones[i]));
        }
        ASSERT_EQ(colours.size(), 6u) << "seed " << seed;
        ASSERT_EQ(symbols.size(), 6u) << "seed " << seed;
    }
}

TEST_F(BagTest, ShuffleFollowsTheGenerator) {
    dos::srand(42);
    bag_shuffle();
    const auto first = game.bag.stones;
    dos::srand(42);
    bag_shuffle();
    EXPECT_EQ(game.bag.stones, first);
    // The first stone is the generator's first draw scaled to 0..71.
    dos::srand(42);
    EXPECT_EQ(first[0], dos::rand() * 72 / 32768);
    dos::srand(43);
    bag_shuffle();
    EXPECT_NE(game.bag.stones, first);
}

TEST_F(BagTest, StoneIdentity) {
    struct Case {
        StoneId id;
        int colour, symbol, picture;
    };
    for (const Case& c : {Case{0, 0, 0, 0}, Case{1, 0, 0, 0}, Case{13, 1, 0, 6}, Case{35, 2, 5, 17},
                          Case{70, 5, 5, 35}, Case{71, 5, 5, 35}}) {
        EXPECT_EQ(stone_colour(c.id), c.colour) << c.id;
        EXPECT_EQ(stone_symbol(c.id), c.symbol) << c.id;
        EXPECT_EQ(stone_picture(c.id), c.picture) << c.id;
        EXPECT_EQ(stone_picture(c.id), 6 * c.colour + c.symbol) << c.id;
    }
}

TEST_F(BagTest, OpeningLayoutPutsTheFirstSixInCornersAndCentre) {
    dos::srand(7);
    bag_shuffle();
    game.bag.position = 40;
    bag_rewind();
    opening_layout();

    const std::array<std::array<int, 2>, 6> cells{
        {{0, 0}, {11, 0}, {0, 7}, {11, 7}, {5, 3}, {6, 4}}};
    int occupied = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            occupied += game.board[row][column] != NO_STONE;
        }
    }
    EXPECT_EQ(occupied, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(game.board[cells[i][1]][cells[i][0]], game.bag.stones[i])
            << "opening stone " << i;
    }
    EXPECT_EQ(game.bag.position, 6);
    EXPECT_EQ(bag_next(), game.bag.stones[6]);
    EXPECT_EQ(bag_left(), 66);
    EXPECT_EQ(bag_last_drawn(), NO_STONE);
    EXPECT_EQ(bag_take_back(), NO_STONE);
    EXPECT_EQ(game.bag.position, 6);
    // Only (6, 3) and (5, 4) touch both central stones.
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            if (game.board[row][column] != NO_STONE) continue;
            const bool centre = (column == 6 && row == 3) || (column == 5 && row == 4);
            EXPECT_EQ(cell_neighbours(column, row) == 2, centre) << column << ", " << row;
        }
    }
}

TEST_F(BagTest, DrawingAndTakingBack) {
    set_bag({});
    game.bag.position = 6;
    EXPECT_EQ(bag_draw(), game.bag.stones[6]);
    EXPECT_EQ(game.bag.position, 7);
    EXPECT_EQ(bag_last_drawn(), game.bag.stones[6]);
    EXPECT_EQ(bag_take_back(), game.bag.stones[6]);
    EXPECT_EQ(game.bag.position, 6);
    EXPECT_EQ(bag_take_back(), NO_STONE);
    EXPECT_EQ(game.bag.position, 6);

    bag_set_position(72);
    EXPECT_EQ(bag_draw(), NO_STONE);
    EXPECT_EQ(bag_next(), NO_STONE);
    EXPECT_EQ(game.bag.position, 72);
    EXPECT_EQ(bag_left(), 0);
    EXPECT_EQ(bag_last_drawn(), game.bag.stones[71]);

    EXPECT_EQ(bag_stone_at(-1), 0);
    EXPECT_EQ(bag_stone_at(72), 0);
    EXPECT_EQ(bag_stone_at(71), game.bag.stones[71]);
}

TEST_F(BagTest, LoadAndPositionFromAStoredGame) {
    std::array<StoneId, STONE_COUNT> stored{};
    for (int i = 0; i < STONE_COUNT; ++i) stored[i] = static_cast<StoneId>(71 - i);
    game.bag.position = 9;
    bag_load(stored);
    EXPECT_EQ(game.bag.stones, stored);
    EXPECT_EQ(game.bag.position, 9);
    // A damaged file's position stays inside the bag.
    for (const auto& [given, kept] :
         {std::array{-5, 0}, std::array{0, 0}, std::array{72, 72}, std::array{300, 72}}) {
        bag_set_position(given);
        EXPECT_EQ(game.bag.position, kept) << given;
    }
}

TEST_F(BagTest, RestartReplaysTheSameOpeningAndNextStones) {
    dos::srand(99);
    bag_shuffle();
    bag_rewind();
    score_reset();
    opening_layout();
    const Board opening = game.board;
    std::array<StoneId, 4> next{};
    for (int i = 0; i < 4; ++i) {
        next[i] = bag_next();
        // Anywhere legal will do.
        bool placed = false;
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
    bag_rewind();
    score_reset();
    opening_layout();
    EXPECT_EQ(game.board, opening);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.history.count, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bag_draw(), next[i]);
}

TEST_F(BagTest, BoardPutDrawsThePictureOfThePair) {
    // Picture 17 is a solid light green square, every other picture black.
    for (auto& picture : stone_set.pictures) picture.fill(0);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::LIGHTGREEN);
    bgi::bar(0, 0, 43, 48);
    bgi::getimage(0, 0, 43, 48, stone_set.pictures[17]);
    bgi::cleardevice();

    board_put(4, 2, 35);
    EXPECT_EQ(game.board[2][4], 35);
    const std::uint8_t* screen = bgi::screen_pixels();
    EXPECT_EQ(screen[(61 + 100) * 640 + 11 + 180], bgi::LIGHTGREEN);
    EXPECT_EQ(screen[(61 + 100 + 48) * 640 + 11 + 180 + 43], bgi::LIGHTGREEN);
    EXPECT_EQ(screen[(61 + 100 + 49) * 640 + 11 + 180 + 43], bgi::BLACK);
}

// Deals by number, played through the whole game in-process: the same deal
// gives the same bag whatever the clock, a game seeded from the clock is the
// deal its number names, and the title names the deal only while that game
// is on the board.
#include <gtest/gtest.h>

#include <array>
#include <ctime>
#include <filesystem>
#include <string>

#include "game/game.h"
#include "game_harness.h"
#include "platform/deal.h"
#include "platform/headless/headless.h"

namespace soak {
namespace {

// Closes the about box, then the window: the game in play is saved.
const std::string close_at_once = "click 600 300\nclose\n";
// The same, after a confirmed New game.
const std::string new_game_then_close =
    "click 600 300\nclick 70 10\nclick 70 32\nidle\nclick 115 210\nclose\n";

struct Dealt {
    std::array<StoneId, STONE_COUNT> bag;
    std::int64_t title;
};

Dealt play(const std::string& script) {
    GameFolder folder("deal");
    EXPECT_EQ(run_game_process(script), 0);
    return Dealt{game.bag.stones, headless::state.deal_shown};
}

TEST(Deal, TheSameNumberDealsTheSameBagOnAnyDay) {
    const Dealt a = play("deal 20261224\nclock 2026-12-24 08:00:00\n" + close_at_once);
    const Dealt b = play("deal 20261224\nclock 1999-01-01 23:59:00\n" + close_at_once);
    const Dealt other = play("deal 20261225\nclock 2026-12-24 08:00:00\n" + close_at_once);
    EXPECT_EQ(a.bag, b.bag);
    EXPECT_NE(a.bag, other.bag);
    EXPECT_EQ(a.title, 20261224);
    EXPECT_EQ(other.title, 20261225);
}

TEST(Deal, AGameFromTheClockIsTheDealItsTitleNames) {
    const Dealt clocked = play("clock 2026-12-24 08:00:00\n" + close_at_once);
    std::tm tm{};
    tm.tm_year = 126;
    tm.tm_mon = 11;
    tm.tm_mday = 24;
    tm.tm_hour = 8;
    tm.tm_isdst = -1;
    EXPECT_EQ(clocked.title, static_cast<std::int64_t>(std::mktime(&tm)));
    const Dealt named = play("deal " + std::to_string(clocked.title) + "\n" + close_at_once);
    EXPECT_EQ(named.bag, clocked.bag);
}

TEST(Deal, ANewGameOrAResumedOneHasNoNumber) {
    const Dealt first = play("deal 42\n" + close_at_once);
    const Dealt renewed = play("deal 42\n" + new_game_then_close);
    EXPECT_EQ(renewed.title, dos::DEAL_NONE);
    EXPECT_NE(renewed.bag, first.bag);  // shuffled on from the deal

    // A game is saved once a stone is placed: place one where deal 42 allows.
    GameFolder folder("deal-resume");
    ASSERT_EQ(run_game_process("deal 42\n" + close_at_once), 0);
    std::string place;
    for (int cell = 0; cell < BOARD_COLUMNS * BOARD_ROWS && place.empty(); ++cell) {
        const int column = cell % BOARD_COLUMNS, row = cell / BOARD_COLUMNS;
        if (cell_check(column, row) == PLACE_OK) {
            place = "click " + std::to_string(11 + 45 * column + 22) + " " +
                    std::to_string(61 + 50 * row + 24) + "\n";
        }
    }
    ASSERT_FALSE(place.empty());
    ASSERT_EQ(run_game_process("deal 42\nclick 600 300\n" + place + "close\n"), 0);
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "savegame.dat"));
    ASSERT_EQ(run_game_process("deal 42\n" + close_at_once), 0);  // resumes it
    EXPECT_EQ(headless::state.deal_shown, dos::DEAL_NONE);
}

}  // namespace
}  // namespace soak

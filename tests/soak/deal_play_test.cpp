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
#include "gui/gui.h"
#include "platform/deal.h"
#include "platform/headless/headless.h"
#include "support/saved_games.h"

namespace soak {
namespace {

// Closes the about box, then the window: the game in play is saved.
const std::string close_at_once = DISMISS_ABOUT + "close\n";
// The same, after a confirmed New game.
std::string new_game_then_close() {
    return DISMISS_ABOUT + menu_click(CMD_NEW_GAME) + "idle\n" + ANSWER_YES + "close\n";
}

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
    const Dealt renewed = play("deal 42\n" + new_game_then_close());
    EXPECT_EQ(renewed.title, dos::DEAL_NONE);
    EXPECT_NE(renewed.bag, first.bag);  // shuffled on from the deal

    // A game is saved once a stone is placed: place one where deal 42 allows.
    GameFolder folder("deal-resume");
    ASSERT_EQ(run_game_process("deal 42\n" + close_at_once), 0);
    std::string place;
    for (int cell = 0; cell < BOARD_COLUMNS * BOARD_ROWS && place.empty(); ++cell) {
        const int column = cell % BOARD_COLUMNS, row = cell / BOARD_COLUMNS;
        if (cell_check(column, row) == PLACE_OK) {
            place = click_cell(column, row);
        }
    }
    ASSERT_FALSE(place.empty());
    ASSERT_EQ(run_game_process("deal 42\n" + DISMISS_ABOUT + place + "close\n"), 0);
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "savegame.dat"));
    ASSERT_EQ(run_game_process("deal 42\n" + close_at_once), 0);  // resumes it
    EXPECT_EQ(headless::state.deal_shown, dos::DEAL_NONE);
}

// The one-second pauses with the notice's window open, seen at each pause.
int notices_shown = 0;
void count_notice(unsigned ms) {
    if (ms == 1000 && window_is_open() && dialog_window.x == 110 && dialog_window.y == 100)
        ++notices_shown;
}

// A deal asked for while a saved game waits: the saved game is resumed, a
// notice says the deal starts with New game, and the first New game deals it
// under its number; the next one is shuffled on, without a number.
TEST(Deal, ADealAskedForWhileASavedGameWaitsComesWithNewGame) {
    const Dealt seven = play("deal 7\n" + close_at_once);

    GameFolder folder("deal-waiting");
    const Bytes saved = encode(one_placement_game());
    write_bytes("savegame.dat", saved);
    headless::set_pause_hook(count_notice);
    notices_shown = 0;
    ASSERT_EQ(run_game_process("deal 7\n" + DISMISS_ABOUT + "idle\n"), 3);
    EXPECT_EQ(game.bag.position, 7);  // the saved game, resumed
    EXPECT_EQ(headless::state.deal_shown, dos::DEAL_NONE);
    EXPECT_EQ(notices_shown, 2);  // restoring, then the deal's notice
    EXPECT_EQ(read_bytes("savegame.dat"), saved);

    ASSERT_EQ(run_game_process("deal 7\n" + new_game_then_close()), 0);
    EXPECT_EQ(game.bag.stones, seven.bag);
    EXPECT_EQ(headless::state.deal_shown, 7);

    write_bytes("savegame.dat", saved);
    const std::string new_game = menu_click(CMD_NEW_GAME) + "idle\n" + ANSWER_YES;
    const std::string twice = "deal 7\n" + DISMISS_ABOUT + new_game + new_game + "close\n";
    ASSERT_EQ(run_game_process(twice), 0);
    EXPECT_NE(game.bag.stones, seven.bag);
    EXPECT_EQ(headless::state.deal_shown, dos::DEAL_NONE);

    // Without a deal asked for, only the restoring notice shows.
    write_bytes("savegame.dat", saved);
    notices_shown = 0;
    ASSERT_EQ(run_game_process(close_at_once), 0);
    EXPECT_EQ(notices_shown, 1);
    headless::set_pause_hook(nullptr);
}

}  // namespace
}  // namespace soak

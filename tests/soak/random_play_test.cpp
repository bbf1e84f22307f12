// Long random play: whole games driven by random clicks and keys from a fixed
// seed, with the game's invariants checked every time it waits for a command.
// VARLO_SOAK_EVENTS scales the run (events over all cases), VARLO_SOAK_SEED
// replays another seed; a failure names its seed and writes a replay folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "game_harness.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program.h"
#include "support/failing_files.h"
#include "support/saved_games.h"

#ifndef VARLO_SOAK_DEFAULT_EVENTS
#define VARLO_SOAK_DEFAULT_EVENTS 1000000
#endif

namespace {

constexpr int CASES = 8;
constexpr int EVENTS_PER_RUN = 4000;  // script lines given to one start of the game
constexpr int FAILED = 99;            // the status a failed check ends a run with

long long env_number(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    return std::strtoll(text, nullptr, 10);
}

// Where the menus lie, read from the menu table the first time the game waits.
struct Geometry {
    std::array<int, 3> title_x{};
    std::array<int, 3> pull_x{};
    std::array<int, 3> pull_y{};
    std::array<int, 3> items{};
};

// What the hook sees, across all runs of one case.
struct Watch {
    Geometry geometry;
    bool have_geometry = false;
    std::string failure;
    long long commands = 0;
    long long placements = 0;
    long long games_ended = 0;
    long long games_won = 0;
    int last_position = -1;
    int last_in_play = -1;
    int last_disqualified = -1;
    int descriptors = -1;
    // The results of games that ended while eligible, and the hall of fame as
    // it stood before each (the game is the only one that writes it).
    bool check_results = false;
    Bytes hall_of_fame;
    long long results = 0;
    long long results_entered = 0;
    long long results_entered_at_close = 0;
};
Watch watch;

// The game in play has just ended without being disqualified: if its result
// beats the weakest entry of a list it belongs in (winners for a won game,
// the high scores for any), hiscore.dat must now hold one more entry of its
// score, stones left and 4-way count; otherwise the file must be unchanged.
std::string ended_result_problem(bool at_close) {
    Watch& w = watch;
    const Bytes now = read_bytes(HOF_FILE_NAME);
    const auto before = hof_records(w.hall_of_fame);
    const auto after = hof_records(now);
    const std::int16_t score = game.score;
    const std::int16_t left = bag_left();
    bool qualifies = false;
    for (std::size_t slot = 0; slot < before.size(); ++slot) {
        const bool list_fits = left == 0 || slot >= static_cast<std::size_t>(HOF_WINNER_SLOTS);
        if (list_fits && before[slot].final_score < score) qualifies = true;
    }
    auto same_result = [&](const HiscoreRecord& r) {
        return r.final_score == score && r.stones_left == left && r.quads == game.quad_count;
    };
    const auto had = std::count_if(before.begin(), before.end(), same_result);
    const auto has = std::count_if(after.begin(), after.end(), same_result);
    ++w.results;
    std::string why;
    if (qualifies && has != had + 1) {
        why = "a result of " + std::to_string(score) + " with " + std::to_string(left) +
              " left got a place but is not in hiscore.dat" + (at_close ? " (window closed)" : "");
    } else if (!qualifies && now != w.hall_of_fame) {
        why = "hiscore.dat changed for a result that gets no place";
    } else if (qualifies) {
        ++w.results_entered;
        if (at_close) ++w.results_entered_at_close;
    }
    w.hall_of_fame = now;
    return why;
}

void at_rest() {
    Watch& w = watch;
    if (!w.have_geometry) {
        for (int i = 0; i < 3; ++i) {
            const MenuSlot& pull = menu_table.slots[static_cast<std::size_t>(i + 1)];
            w.geometry.title_x[i] = pull.x + 8;
            w.geometry.pull_x[i] = pull.x + 15;
            w.geometry.pull_y[i] = pull.y + 11;
            w.geometry.items[i] = pull.item_count;
        }
        w.have_geometry = true;
    }
    ++w.commands;
    std::string why = soak::game_at_rest_problem();
    // No file stays open between commands.
    if (why.empty() && w.descriptors >= 0 && soak::open_descriptors() != w.descriptors) {
        why = std::to_string(soak::open_descriptors()) + " descriptors open, " +
              std::to_string(w.descriptors) + " before the game started";
    }
    if (!why.empty()) {
        w.failure = why;
        throw dos::ProgramEnd{FAILED};
    }
    if (w.last_in_play == -1) w.hall_of_fame = read_bytes(HOF_FILE_NAME);
    if (w.check_results && w.last_in_play == 1 && w.last_disqualified == 0 &&
        play_state.in_play == 0) {
        why = ended_result_problem(false);
        if (!why.empty()) {
            w.failure = why;
            throw dos::ProgramEnd{FAILED};
        }
    }
    const int position = game.bag.position;
    if (w.last_position >= 0 && position == w.last_position + 1) ++w.placements;
    if (w.last_in_play == 1 && play_state.in_play == 0) {
        ++w.games_ended;
        if (position == STONE_COUNT) ++w.games_won;
    }
    w.last_position = position;
    w.last_in_play = play_state.in_play;
    w.last_disqualified = play_state.disqualified;
}

// One random input line. The weights keep Quit rare enough for games to run
// to their end, and aim many clicks at cells, menus and dialog buttons.
class EventMaker {
public:
    // close_weight: closes of the window in a thousand lines.
    EventMaker(std::uint32_t seed, int close_weight) : random_(seed), close_weight_(close_weight) {}

    std::string next(const Geometry& g) {
        std::ostringstream s;
        int roll = pick(1000);
        auto take = [&roll](int weight) {
            roll -= weight;
            return roll < 0;
        };
        if (take(550)) {  // somewhere inside a board cell
            s << "click " << cell_left(pick(BOARD_COLUMNS)) + 2 + pick(41) << ' '
              << cell_top(pick(BOARD_ROWS)) + 2 + pick(46);
        } else if (take(80)) {
            s << "click " << pick(640) << ' ' << pick(480);
        } else if (take(70)) {  // a menu title
            s << "click " << g.title_x[pick(3)] + pick(12) << ' ' << 4 + pick(MENU_BAR_HEIGHT - 7);
        } else if (take(90)) {  // an item of a pull-down, open or not
            const int m = pick(3);
            s << "click " << g.pull_x[m] + pick(40) << ' '
              << g.pull_y[m] + MENU_ITEM_HEIGHT * pick(std::max(g.items[m], 1)) - 5 + pick(10);
        } else if (take(50)) {  // where the dialogs put their controls
            s << "click " << 100 + pick(440) << ' ' << 100 + pick(320);
        } else if (take(30)) {  // the two answers of a question
            const ScreenPoint answer = pick(2) ? FIRST_ANSWER : SECOND_ANSWER;
            s << "click " << answer.x << ' ' << answer.y;
        } else if (take(15)) {  // "Return to game"
            s << "click " << RETURN_BUTTON_X + 2 + pick(60) << ' '
              << RETURN_BUTTON_Y + 3 + pick(14);
        } else if (take(5)) {
            s << "rclick " << pick(640) << ' ' << pick(480);
        } else if (take(25)) {
            s << "key " << (pick(2) ? "121" : "110");  // y, n
        } else if (take(20)) {
            s << "key " << (pick(2) ? "13" : "10");  // Enter, line feed
        } else if (take(12)) {
            s << "key " << (pick(2) ? "60" : "62");  // <, >
        } else if (take(15)) {                       // cursor keys, Home, End, PgUp, PgDn, F1
            static constexpr std::array<int, 9> scans{72, 80, 75, 77, 71, 79, 73, 81, 59};
            s << "key 0 " << scans[static_cast<std::size_t>(pick(9))];
        } else if (take(15)) {
            s << "key " << 32 + pick(95);
        } else if (take(5)) {
            s << "key 8";
        } else if (take(1)) {
            s << "key 27";
        } else if (take(2)) {
            s << "wait " << pick(3000);
        } else if (take(8)) {  // a press in one place released in another
            s << "move " << pick(640) << ' ' << pick(480) << "\ndown\nmove " << pick(640) << ' '
              << pick(480) << "\nup";
        } else if (take(close_weight_)) {  // the window's close button
            s << "close";
        } else {
            s << "move " << pick(640) << ' ' << pick(480);
        }
        return s.str();
    }

    // A start date, so each start of the game seeds its shuffle anew.
    std::string clock_line() {
        char text[64];
        std::snprintf(text, sizeof text, "clock 20%02d-%02d-%02d %02d:%02d:%02d", pick(30),
                      1 + pick(12), 1 + pick(28), pick(24), pick(60), pick(60));
        return text;
    }

private:
    int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint32_t>(n)); }
    std::mt19937 random_;
    int close_weight_;
};

// What the game leaves on disk after a run: a hall of fame of eight records,
// a saved game (if any) that can be resumed, and no temporary files.
std::string files_problem(bool temporaries_count) {
    const Bytes scores = read_bytes("hiscore.dat");
    if (scores.size() != 320)
        return "hiscore.dat holds " + std::to_string(scores.size()) + " bytes";
    if (std::filesystem::exists("savegame.dat")) {
        const Bytes saved = read_bytes("savegame.dat");
        if (saved.size() != SAVED_GAME_SIZE)
            return "savegame.dat holds " + std::to_string(saved.size()) + " bytes";
        const SavedGame g = saved_game_decode(
            std::span<const std::uint8_t, SAVED_GAME_SIZE>(saved.data(), saved.size()));
        if (!std::equal(saved_game_header.begin(), saved_game_header.end(), saved.begin()) ||
            !saved_game_valid(g))
            return "savegame.dat does not hold a game that can go on";
    }
    if (!temporaries_count) return {};
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        if (dos::is_replacement_of(HOF_FILE_NAME, name.c_str()) ||
            dos::is_replacement_of(SAVED_GAME_FILE, name.c_str()))
            return name + " left behind";
    }
    return {};
}

// Failing file calls in the middle of random play: each open, write, flush,
// close, rename, removal and directory sync fails one time in FAIL_ONE_IN.
constexpr unsigned FAIL_ONE_IN = 8;
std::mt19937 file_trouble;
long long file_calls_failed = 0;

bool file_call_fails() {
    if (file_trouble() % FAIL_ONE_IN != 0) return false;
    ++file_calls_failed;
    return true;
}

// Reads, looks, listings and the lock work: this play is about failing writes.
failing_files::Verdict trouble(const failing_files::Call& call) {
    using namespace failing_files;
    switch (call.op) {
        case OPEN:
        case WRITE:
        case FLUSH:
        case CLOSE:
        case RENAME:
        case REMOVE:
        case SYNC_DIR:
            return file_call_fails() ? fail(EIO) : pass();
        default:
            return pass();
    }
}

// A game played by the rules to within a few stones of its end, each stone in
// a random legal cell, as save_game would write it; false when the play got
// stuck on the way (or the last stones have nowhere to go).
bool near_end_game(std::mt19937& random, int stones_left, Bytes& out) {
    game = GameState{};
    dos::srand(random());
    bag_shuffle();
    begin_game();
    while (bag_left() > stones_left) {
        std::vector<std::array<int, 2>> legal;
        for (int row = 0; row < BOARD_ROWS; ++row)
            for (int column = 0; column < BOARD_COLUMNS; ++column)
                if (cell_check(column, row) == PLACE_OK) legal.push_back({column, row});
        if (legal.empty()) return false;
        const auto [column, row] = legal[random() % legal.size()];
        make_placement(column, row);
    }
    if (any_legal_move() == 0) return false;
    const SavedGame g = saved_of(game);
    if (!saved_game_valid(g)) return false;
    out.assign(SAVED_GAME_SIZE, 0);
    saved_game_encode(g, std::span<std::uint8_t, SAVED_GAME_SIZE>(out.data(), out.size()));
    return true;
}

enum class Start { AS_LEFT, NEAR_THE_END };

void play_randomly(std::uint32_t seed, long long events_wanted, bool with_failing_files,
                   Start start = Start::AS_LEFT) {
    soak::GameFolder folder("soak");
    watch = Watch{};
    command_wait_hook = at_rest;
    // The first wait tells where the menus lie.
    soak::run_game_process(DISMISS_ABOUT);
    ASSERT_TRUE(watch.have_geometry);
    watch.commands = 0;
    watch.descriptors = soak::open_descriptors();
    file_trouble.seed(seed);
    file_calls_failed = 0;

    // Games that start near their end are closed more often, so that closes
    // also come in the game-over dialog and the name entry.
    EventMaker maker(seed, start == Start::NEAR_THE_END ? 6 : 1);
    long long events = 0;
    int runs = 0;
    int quits = 0;
    std::mt19937 games(seed);
    int near_end_starts = 0;
    while (events < events_wanted && watch.failure.empty()) {
        int length = EVENTS_PER_RUN;
        if (start == Start::NEAR_THE_END) {
            // Each start resumes a game a few stones from its end.
            // Random play gets stuck often, so a deal may take several hundred
            // tries; a shuffle that deals no game to its end fails here
            // instead of trying for ever.
            Bytes near_end;
            int tries = 0;
            while (!near_end_game(games, 1 + static_cast<int>(games() % 4), near_end)) {
                ASSERT_LT(++tries, 5000) << "no deal played to near its end";
            }
            write_bytes("savegame.dat", near_end);
            ++near_end_starts;
            length = EVENTS_PER_RUN / 10;
        }
        std::string script = maker.clock_line() + "\n";
        for (int i = 0; i < length; ++i) script += maker.next(watch.geometry) + "\n";
        const Bytes saved = read_bytes("savegame.dat");
        const Bytes scores = read_bytes("hiscore.dat");
        const bool had_saved = std::filesystem::exists("savegame.dat");
        watch.last_position = -1;
        watch.last_in_play = -1;
        watch.last_disqualified = -1;
        // Failing file calls may keep a result out; a run cut off by the end
        // of its script is killed, not closed.
        watch.check_results = !with_failing_files;

        if (with_failing_files) failing_files::install(trouble);
        const int status = soak::run_game_process(script);
        failing_files::uninstall();
        ++runs;
        events += headless::state.last_line - 1;  // line 1 is the clock
        if (status == 0) ++quits;
        // A close in the game's end, in the game-over dialog or the name entry.
        const bool ended =
            play_state.in_play == 0 || bag_next() == NO_STONE || any_legal_move() == 0;
        if (watch.failure.empty() && watch.check_results && status == 0 &&
            watch.last_in_play == 1 && watch.last_disqualified == 0 && ended)
            watch.failure = ended_result_problem(true);
        // With failing removals a temporary file may stay until the next start.
        if (watch.failure.empty()) watch.failure = files_problem(!with_failing_files);

        if (!watch.failure.empty() || (status != 0 && status != 3)) {
            // The folder as this run found it, and its script, for varlo-headless.
            const std::string replay =
                "/tmp/varlo-soak-replay-" + std::to_string(seed) + "-" + std::to_string(runs);
            std::filesystem::create_directories(replay);
            for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
                if (e.path().extension() == ".set" || e.path().filename() == "instruct.sif")
                    std::filesystem::copy_file(e.path(), replay / e.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
            }
            if (had_saved) write_bytes(replay + "/savegame.dat", saved);
            write_bytes(replay + "/hiscore.dat", scores);
            std::ofstream(replay + "/replay.script") << script;
            ADD_FAILURE() << "seed " << seed << ", run " << runs << ", script line "
                          << headless::state.last_line << ", status " << status << ": "
                          << (watch.failure.empty() ? "unexpected end" : watch.failure)
                          << "\n  replay: varlo-headless --dir " << replay << ' ' << replay
                          << "/replay.script"
                          << (with_failing_files ? " (without the failing files)" : "");
            break;
        }
    }
    command_wait_hook = nullptr;

    std::printf(
        "seed %u%s: %lld events, %d starts, %d quits or closes, %lld commands, "
        "%lld placements, %lld games ended (%lld won), %lld eligible results checked "
        "(%lld entered, %lld of them at a close), %lld file calls failed\n",
        seed, with_failing_files ? " with failing files" : "", events, runs, quits, watch.commands,
        watch.placements, watch.games_ended, watch.games_won, watch.results, watch.results_entered,
        watch.results_entered_at_close, file_calls_failed);
    EXPECT_GE(events, events_wanted);
    // The play reached what it is meant to reach: placements, ends of games, quits.
    if (start == Start::AS_LEFT) {
        EXPECT_GT(watch.placements, events / 200);
    }
    EXPECT_GT(quits, 0);
    if (events_wanted >= 50000) {
        EXPECT_GT(watch.games_ended, 0);
    }
    if (with_failing_files) {
        EXPECT_GT(file_calls_failed, 0);
    }
    if (events_wanted >= 50000 && !with_failing_files) {
        EXPECT_GT(watch.results_entered, 0);
    }
    if (start == Start::NEAR_THE_END) {
        EXPECT_GT(watch.games_won, 0) << near_end_starts << " starts near the end";
        if (events_wanted >= 10000) {
            EXPECT_GT(watch.results_entered_at_close, 0);
        }
    }
}

std::uint32_t seed_of(int index) {
    return static_cast<std::uint32_t>(env_number("VARLO_SOAK_SEED", 20261222)) +
           static_cast<std::uint32_t>(index);
}

long long events_per_case() {
    return env_number("VARLO_SOAK_EVENTS", VARLO_SOAK_DEFAULT_EVENTS) / CASES;
}

class RandomPlay : public testing::TestWithParam<int> {};

TEST_P(RandomPlay, GameHoldsTogetherThroughRandomInput) {
    play_randomly(seed_of(GetParam()), events_per_case(), false);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(0, CASES));

// Two more seeds, half as long each, with file calls failing at random.
class RandomPlayWithFailingFiles : public testing::TestWithParam<int> {};

TEST_P(RandomPlayWithFailingFiles, GameHoldsTogetherWhenFilesFail) {
    play_randomly(seed_of(100 + GetParam()), events_per_case() / 2, true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayWithFailingFiles, testing::Range(0, 2));

// Two seeds whose every start resumes a game a few stones from its end, so
// that random play also wins games and enters them as winners.
class RandomPlayNearTheEnd : public testing::TestWithParam<int> {};

TEST_P(RandomPlayNearTheEnd, GameHoldsTogetherToTheLastStone) {
    play_randomly(seed_of(200 + GetParam()), events_per_case() / 4, false, Start::NEAR_THE_END);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayNearTheEnd, testing::Range(0, 2));

}  // namespace

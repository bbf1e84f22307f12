// What one copy of the game may do to files another copy wrote, and what a
// resumed game leaves behind: a copy takes away only the saved game it
// resumed; a resumed game that ends takes its saved game with it once its
// result is stored, so a win is entered once; a lock held by a stopped game
// keeps no result out and lets none be overwritten; a dangling link is no
// hall of fame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/program.h"
#include "scenario.h"
#include "support/failing_files.h"
#include "support/saved_games.h"

namespace {

namespace fs = std::filesystem;

// Options, "Choose bitmaps...", Ok on the set in force: the chooser lists the
// folder's sets, a file call that another copy's save can come just before.
std::string chooser_and_ok() {
    return menu_click(CMD_CHOOSE_SET) + "key 10\n";
}
// Game, "Restart", "Who cares?": the game is spoiled and Quit saves nothing.
std::string restart() {
    return menu_click(CMD_RESTART) + ANSWER_YES;
}

int count_of(const std::vector<HiscoreRecord>& records, const char* name) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const auto& r) {
        return std::strncmp(r.name, name, HOF_NAME_SIZE) == 0;
    }));
}

using failures::pending_files;

class SharedSaves : public testing::Test {
protected:
    void SetUp() override {
        failing_files::uninstall();
        write_bytes(HOF_FILE_NAME, hall_of_fame(0));
    }
    void TearDown() override { failing_files::uninstall(); }
    soak::GameFolder folder_{"shared-saves"};
};

// How another copy of the game touches "savegame.dat" while this one plays.
enum Other { NOTHING, SAVES_ITS_GAME, REWRITES_IN_PLACE };

void other_copy_acts(Other other, const Bytes& its_game) {
    if (other == SAVES_ITS_GAME) {
        // As a Quit saves: a new file renamed over the name.
        write_bytes("other.tmp", its_game);
        fs::rename("other.tmp", SAVED_GAME_FILE);
    } else if (other == REWRITES_IN_PLACE) {
        write_bytes(SAVED_GAME_FILE, its_game);  // the same file, new bytes
    }
}

TEST_F(SharedSaves, ACopyTakesAwayOnlyTheSavedGameItResumed) {
    struct Case {
        const char* label;
        bool resumed;      // a saved game waits when this copy starts
        Other other;       // what another copy does meanwhile
        std::string play;  // this copy, between the chooser and its Quit
        bool others_kept;  // the other copy's game is there afterwards
    };
    const Case cases[] = {
        // A copy that resumed nothing and placed nothing quits.
        {"a new game quits", false, SAVES_ITS_GAME, "", true},
        {"a spoiled resumed game quits", true, SAVES_ITS_GAME, restart(), true},
        {"its own file rewritten", true, REWRITES_IN_PLACE, restart(), true},
        // Alone in the folder, a Quit that saves nothing takes the one it
        // resumed, as every confirmed Quit does.
        {"alone", true, NOTHING, restart(), false},
    };
    const Bytes others = encode(last_stone_game());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(SAVED_GAME_FILE);
        if (c.resumed) write_bytes(SAVED_GAME_FILE, encode(one_placement_game()));
        static Other other;
        static const Bytes* its_game;
        static bool acted;
        other = c.other;
        its_game = &others;
        acted = false;
        failing_files::install([](const failing_files::Call& call) {
            if (call.op == failing_files::LIST && game_loop.game_ready == 1 && !acted) {
                acted = true;
                other_copy_acts(other, *its_game);
            }
            return failing_files::pass();
        });
        EXPECT_EQ(
            soak::run_game_process(DISMISS_ABOUT + chooser_and_ok() + c.play + CONFIRMED_QUIT), 0);
        failing_files::uninstall();
        EXPECT_TRUE(acted);
        const bool there = fs::exists(SAVED_GAME_FILE);
        EXPECT_EQ(there, c.others_kept);
        if (there) {
            EXPECT_EQ(read_bytes(SAVED_GAME_FILE), others);
        }
    }
}

// The first cell where deal 42's first stone fits, as a click.
std::string first_stone_of_deal_42() {
    EXPECT_EQ(soak::run_game_process("deal 42\n" + DISMISS_ABOUT + "close\n"), 0);
    for (int cell = 0; cell < BOARD_COLUMNS * BOARD_ROWS; ++cell) {
        const int column = cell % BOARD_COLUMNS, row = cell / BOARD_COLUMNS;
        if (cell_check(column, row) == PLACE_OK) return click_cell(column, row);
    }
    ADD_FAILURE() << "deal 42 has no cell for its first stone";
    return "";
}

// Whose game "savegame.dat" holds: another copy's (theirs.dat, or third.dat
// of a third copy), this copy's (a game that can be resumed, one stone on
// from where it began), or none.
std::string whose_saved_game(const Bytes& theirs, const Bytes& third, int mine_at) {
    if (!fs::exists(SAVED_GAME_FILE)) return "none";
    const Bytes bytes = read_bytes(SAVED_GAME_FILE);
    if (bytes == theirs) return "theirs";
    if (bytes == third) return "third";
    if (bytes.size() != SAVED_GAME_SIZE) return "damaged";
    const SavedGame g = saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE));
    return saved_game_valid(g) && g.position == mine_at ? "mine" : "damaged";
}

// Another copy of the game saves its game while this one plays (the runner
// renames it into place, as a save does): a Quit asks before this game takes
// its place and keeps the player's choice; a close, which cannot ask, leaves
// the other's and says so on standard error. A third copy that saves while
// the question stands is found at the write, and the player is asked again;
// one whose game goes while it stands leaves room for this one. Without
// another copy a Quit saves at once.
TEST_F(SharedSaves, AQuitAsksBeforeItReplacesAnotherCopysGame) {
    write_bytes(HOF_FILE_NAME, hall_of_fame(30000));  // no name entry on the way
    const std::string new_game_stone = first_stone_of_deal_42();
    const Bytes theirs = encode(last_stone_game());
    const Bytes third = encode(no_more_moves_game());
    const std::string quit = CONFIRMED_QUIT + "idle\n";
    struct Case {
        const char* label;
        bool resumed;         // this copy resumed a saved game, else it dealt 42
        bool other_saves;     // another copy saves after this one's stone
        bool third_at_write;  // a third copy saves after the first answer
        std::string end;      // then this copy ends so
        const char* kept;     // whose game is saved afterwards
        bool told;            // standard error says the other's was kept
    };
    const Case cases[] = {
        {"new game, Quit, Yes", false, true, false, quit + ANSWER_YES, "mine", false},
        {"new game, Quit, No", false, true, false, quit + ANSWER_NO, "theirs", false},
        {"resumed, Quit, Yes", true, true, false, quit + ANSWER_YES, "mine", false},
        {"resumed, Quit, No", true, true, false, quit + ANSWER_NO, "theirs", false},
        {"new game, close", false, true, false, "close\n", "theirs", true},
        {"resumed, close", true, true, false, "close\n", "theirs", true},
        {"closed at the question", true, true, false, quit + "close\n", "theirs", true},
        {"a third at the write, Yes, No", true, true, true,
         quit + ANSWER_YES + "idle\n" + ANSWER_NO, "third", false},
        {"a third at the write, Yes, Yes", true, true, true,
         quit + ANSWER_YES + "idle\n" + ANSWER_YES, "mine", false},
        // The other's game gone while the question stood (its copy resumed
        // it): "No" keeps nothing of the other's, and this one is not lost.
        {"theirs gone at the question, No", true, true, false,
         quit + "rename savegame.dat gone.dat\n" + ANSWER_NO, "mine", false},
        {"theirs gone at the question, Yes", true, true, false,
         quit + "rename savegame.dat gone.dat\n" + ANSWER_YES, "mine", false},
        // Alone in the folder: no question (one would run the script out).
        {"new game alone, Quit", false, false, false, CONFIRMED_QUIT, "mine", false},
        {"resumed alone, Quit", true, false, false, CONFIRMED_QUIT, "mine", false},
        {"resumed alone, close", true, false, false, "close\n", "mine", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        fs::remove(SAVED_GAME_FILE);
        fs::remove("gone.dat");
        std::string script = DISMISS_ABOUT;
        if (c.resumed) {
            write_bytes(SAVED_GAME_FILE, encode(one_placement_game()));
            script += click_cell(2, 0);
        } else {
            script = "deal 42\n" + script + new_game_stone;
        }
        write_bytes("theirs.dat", theirs);
        write_bytes("third.dat", third);
        if (c.other_saves) script += "rename theirs.dat savegame.dat\n";
        // The third copy's save comes as this one starts writing its game
        // again after the first answer.
        int saves_begun = 0;
        failing_files::install([&](const failing_files::Call& call) {
            if (call.op == failing_files::OPEN && call.writing() &&
                dos::is_replacement_of(SAVED_GAME_FILE, call.file.c_str()) && ++saves_begun == 2 &&
                c.third_at_write)
                fs::rename("third.dat", SAVED_GAME_FILE);
            return failing_files::pass();
        });
        testing::internal::CaptureStderr();
        const int status = soak::run_game_process(script + c.end);
        const std::string err = testing::internal::GetCapturedStderr();
        failing_files::uninstall();
        EXPECT_EQ(status, 0) << err;
        EXPECT_EQ(whose_saved_game(theirs, third, c.resumed ? 8 : 7), c.kept);
        EXPECT_EQ(
            err.find("another copy of Varlo saved its game there meanwhile") != std::string::npos,
            c.told)
            << err;
        EXPECT_TRUE(failures::temporaries().empty());
    }
}

// The look at the saved game and the rename or removal after it are one step
// for every copy of the game in the folder: each takes the folder's lock for
// it, so another copy's save can never come in between.
TEST_F(SharedSaves, NoOtherCopyCanSaveBetweenTheLookAndTheWrite) {
    write_bytes(HOF_FILE_NAME, hall_of_fame(30000));
    struct Case {
        const char* label;
        std::string play;  // after the about box; the saved game one placement in
        failing_files::Op op;
    };
    const Case cases[] = {
        {"a Quit that saves", click_cell(2, 0) + CONFIRMED_QUIT, failing_files::RENAME},
        {"a Quit that saves nothing", restart() + CONFIRMED_QUIT, failing_files::REMOVE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        write_bytes(SAVED_GAME_FILE, encode(one_placement_game()));
        int looked = 0, locked_out = 0;
        failing_files::install([&](const failing_files::Call& call) {
            const bool saved_game = call.file == SAVED_GAME_FILE ||
                                    dos::is_replacement_of(SAVED_GAME_FILE, call.file.c_str());
            if (call.op == c.op && saved_game) {
                // Another copy tries to take the lock just then.
                const int other = ::open(HOF_LOCK_NAME, O_RDONLY | O_CLOEXEC);
                ++looked;
                if (other >= 0 && flock(other, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
                    ++locked_out;
                if (other >= 0) ::close(other);
            }
            return failing_files::pass();
        });
        EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT + c.play), 0);
        failing_files::uninstall();
        EXPECT_EQ(looked, 1);
        EXPECT_EQ(locked_out, 1);
    }
}

// A resumed game won and entered, then killed before Quit (the script runs
// out): its saved game is gone, so the same win cannot be played again.
// When its entry could not be written, the saved game stays to be played
// out, whatever ends the program then.
TEST_F(SharedSaves, AResumedGameThatEndsIsEnteredOnce) {
    // The last stone fits only at (0, 6); then the game-over dialog, the name.
    const std::string named = DISMISS_ABOUT + click_cell(0, 6) + GAME_OVER_CLICK + "type Ann\n";
    const std::string win = named + "key 13\n";
    write_bytes(SAVED_GAME_FILE, encode(last_stone_game()));
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        EXPECT_EQ(soak::run_game_process(win), 3);
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
        EXPECT_EQ(count_of(hof_records(read_bytes(HOF_FILE_NAME)), "Ann"), 1);
    }

    static bool refused;  // the hall of fame's write has failed
    const struct {
        const char* label;
        std::string script;
        int status;
        headless::PauseHook at_pause;
    } unwritten[] = {
        {"killed", win, 3, nullptr},
        {"a Quit", win + CONFIRMED_QUIT, 0, nullptr},
        {"a close", win + "close\n", 0, nullptr},
        {"a close in the name entry", named + "close\n", 0, nullptr},
        // The window closed in the one-second notice of the failed write.
        {"a close during the notice", win, 0,
         [](unsigned ms) {
             if (refused && ms == 1000 && window_is_open()) dos::request_close();
         }},
    };
    for (const auto& c : unwritten) {
        SCOPED_TRACE(c.label);
        write_bytes(SAVED_GAME_FILE, encode(last_stone_game()));
        refused = false;
        headless::set_pause_hook(c.at_pause);
        const failing_files::Installed full_disk([](const failing_files::Call& call) {
            const bool hof = dos::is_replacement_of(HOF_FILE_NAME, call.file.c_str());
            if (call.op != failing_files::WRITE || !hof) return failing_files::pass();
            refused = true;
            return failing_files::fail(ENOSPC);
        });
        EXPECT_EQ(soak::run_game_process(c.script), c.status);
        headless::set_pause_hook(nullptr);
        EXPECT_TRUE(refused);
        EXPECT_EQ(read_bytes(SAVED_GAME_FILE), encode(last_stone_game()));
    }
}

// Another game stopped while it holds the lock (Ctrl+Z, a very slow disk):
// this one waits a short while at start-up, at its entry and at its save,
// writes nothing of the hall of fame under the other's feet, says so, and
// keeps the entry for the next start.
TEST_F(SharedSaves, AStalledLockHolderLetsNoEntryBeOverwrittenOrLost) {
    failures::put_old_files(".");
    const Bytes before = read_bytes(HOF_FILE_NAME);
    const int holder = ::open(HOF_LOCK_NAME, O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);  // another open file: another game

    // Each wait for the lock lasts from its call to the game's next file call.
    static std::vector<std::chrono::steady_clock::duration> waits;
    static std::chrono::steady_clock::time_point lock_called;
    static bool in_lock;
    waits.clear();
    in_lock = false;
    {
        const failing_files::Installed timed([](const failing_files::Call& call) {
            const auto now = std::chrono::steady_clock::now();
            if (in_lock) waits.push_back(now - lock_called);
            in_lock = call.op == failing_files::LOCK;
            lock_called = now;
            return failing_files::pass();
        });
        EXPECT_EQ(soak::run_game_process(failures::quit_script()), 0);
    }
    // At start-up, at the entry and at the save: given up after the short
    // wait by the clock, however busy the machine (a second more for it to
    // be seen).
    EXPECT_EQ(waits.size(), 3u);
    for (const auto waited : waits) {
        EXPECT_GE(waited, std::chrono::milliseconds(dos::LOCK_WAIT_MS));
        EXPECT_LT(waited, std::chrono::milliseconds(dos::LOCK_WAIT_MS + 1000));
    }
    EXPECT_EQ(read_bytes(HOF_FILE_NAME), before) << "written without the lock";
    ASSERT_EQ(pending_files().size(), 1u);
    EXPECT_TRUE(fs::exists(SAVED_GAME_FILE));  // the game is saved all the same

    // The holder lets go; the next start enters the result, once.
    ::close(holder);
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(count_of(hof_records(read_bytes(HOF_FILE_NAME)), "Ann"), 1);
    EXPECT_TRUE(pending_files().empty());
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(count_of(hof_records(read_bytes(HOF_FILE_NAME)), "Ann"), 1);
}

// A result left waiting whose file could not be removed after it was entered
// (a crash just then) is not entered a second time.
TEST_F(SharedSaves, AWaitingResultAlreadyEnteredIsNotEnteredAgain) {
    failures::put_old_files(".");
    {
        const failing_files::Installed busy([](const failing_files::Call& call) {
            return call.op == failing_files::LOCK ? failing_files::fail(EWOULDBLOCK)
                                                  : failing_files::pass();
        });
        EXPECT_EQ(soak::run_game_process(failures::quit_script()), 0);
    }
    const std::vector<std::string> waiting = pending_files();
    ASSERT_EQ(waiting.size(), 1u);
    const Bytes entry = read_bytes(waiting[0]);
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    write_bytes(waiting[0], entry);  // back, as if its removal never came
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(count_of(hof_records(read_bytes(HOF_FILE_NAME)), "Ann"), 1);
    EXPECT_TRUE(pending_files().empty());
}

// hiscore.dat a link to a file that is not there: no hall of fame can be
// read, so start-up writes the built-in table in the link's place (the
// place it points to is never written), and results can get in again.
TEST_F(SharedSaves, ADanglingLinkIsNoHallOfFame) {
    fs::remove(HOF_FILE_NAME);
    fs::create_symlink("gone.dat", HOF_FILE_NAME);
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_FALSE(fs::is_symlink(HOF_FILE_NAME));
    EXPECT_FALSE(fs::exists("gone.dat"));
    const std::vector<HiscoreRecord> table = hof_records(read_bytes(HOF_FILE_NAME));
    EXPECT_EQ(count_of(table, "Dravik"), 3);
    EXPECT_EQ(count_of(table, "Quorwell"), 5);
}

}  // namespace

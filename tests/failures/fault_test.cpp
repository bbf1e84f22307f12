// Failing file operations, one kind at a time: the k-th open, write, flush,
// close, rename, directory sync or read of "hiscore.dat" or "savegame.dat"
// fails, once or from then on, for k = 1 until the quit gets through without
// reaching it: the old file survives each failed write, and the player is
// told in a notice. Also a read-only folder, crashes at every step of the
// quit's writes (a forked game that stops dead), and the temporary files such
// a crash leaves.
#include <gtest/gtest.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "game/game.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "scenario.h"
#include "screens/screens.h"
#include "support/failing_files.h"
#include "support/saved_games.h"

namespace {

namespace fs = std::filesystem;

enum Op { OPEN, WRITE, FLUSH, CLOSE, RENAME, SYNC_DIR, REMOVE, READ_OPEN, READ, OP_KINDS };
const char* const OP_NAMES[OP_KINDS] = {
    "open", "write", "flush", "close", "rename", "sync", "remove", "open for reading", "read"};
// The errno each failing call leaves, so the notice can be checked for its cause.
const int OP_ERRORS[OP_KINDS] = {EACCES, ENOSPC, EIO, EDQUOT, EROFS, EIO, EACCES, EIO, EIO};

// Which calls fail, and what was seen.
struct Injector {
    std::string file;  // "hiscore.dat" or "savegame.dat"; empty: both
    int op = OPEN;
    int k = 1;
    bool from_k_on = false;
    bool crash = false;  // stop the process dead at the k-th call of any kind
    int calls = 0;
    int failed = 0;
};
Injector inj;

bool names_file(const char* name, const std::string& file) {
    return std::string(name) == file || dos::is_replacement_of(file.c_str(), name);
}

// The file a name belongs to, if it is one of the two under test.
std::string target_of(const char* name) {
    for (const char* file : {SAVED_GAME_FILE, HOF_FILE_NAME}) {
        if ((inj.file.empty() || inj.file == file) && names_file(name, file)) return file;
    }
    return {};
}

// Counts a call of kind op; true when it is to fail (or, crashing, stops here).
bool hit(int op) {
    // A crash comes at the k-th call that changes something.
    if (inj.crash ? (op == READ_OPEN || op == READ) : op != inj.op) return false;
    ++inj.calls;
    if (inj.calls == inj.k || (inj.from_k_on && inj.calls > inj.k)) {
        ++inj.failed;
        return true;
    }
    return false;
}

constexpr int CRASHED = failing_files::CRASHED;

// The seam's calls as this test counts them: only those on the two files
// (a directory sync counts for the file whose rename it follows).
failing_files::Verdict as_injected(const failing_files::Call& call) {
    using failing_files::pass;
    if (target_of(call.file.c_str()).empty()) return pass();
    // The seam's kinds as this test names them; OP_KINDS: never failed here.
    constexpr int AS_COUNTED[failing_files::OP_KINDS] = {OPEN,     WRITE,    FLUSH,    CLOSE,
                                                         RENAME,   REMOVE,   SYNC_DIR, READ,
                                                         OP_KINDS, OP_KINDS, OP_KINDS, OP_KINDS};
    int op = AS_COUNTED[call.op];
    if (op == OPEN && !call.writing()) op = READ_OPEN;
    if (op == OP_KINDS) return pass();
    if (!hit(op)) return pass();
    return inj.crash ? failing_files::crash() : failing_files::fail(OP_ERRORS[op]);
}

// The one-second notices shown while the game ran: the dialog window's
// pixels at each one-second pause with the window of the notices open.
std::vector<std::vector<std::uint8_t>> notices;

std::vector<std::uint8_t> notice_area() {
    std::vector<std::uint8_t> pixels;
    for (int y = 100; y <= 150; ++y)
        for (int x = 110; x <= 510; ++x)
            pixels.push_back(static_cast<std::uint8_t>(bgi::getpixel(x, y)));
    return pixels;
}

void look_at_pause(unsigned ms) {
    if (ms == 1000 && window_is_open() && dialog_window.x == 110 && dialog_window.y == 100 &&
        dialog_window.width == 400 && dialog_window.height == 50)
        notices.push_back(notice_area());
}

// What the notice with this text looks like, drawn on a screen of its own.
std::vector<std::uint8_t> notice_showing(const std::string& text) {
    bgi::cleardevice();
    window_open(110, 100, 400, 50);
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    bgi::setcolor(bgi::WHITE);
    window_print(text.c_str(), -1, -1);
    std::vector<std::uint8_t> pixels = notice_area();
    window_close();
    return pixels;
}

// The texts of the notices shown, among those a run may show.
std::vector<std::string> notice_texts() {
    std::vector<std::string> candidates = {" (Restoring your saved game)\n"};
    for (int error : {EACCES, ENOSPC, EIO, EDQUOT, EROFS}) {
        for (const char* what : {"your game", "the hall of fame"})
            candidates.push_back(dos::write_failure_text(what, error));
    }
    for (int error : {EIO, dos::CUT_SHORT, EISDIR, ENOENT})
        candidates.push_back(hof_unreadable_text(error));
    const std::vector<std::vector<std::uint8_t>> seen = notices;
    std::vector<std::string> texts;
    bgi::reset_for_tests();
    EXPECT_TRUE(headless::start_graphics());
    for (const auto& pixels : seen) {
        std::string text = "<unknown notice>";
        for (const std::string& c : candidates)
            if (notice_showing(c) == pixels) text = c;
        texts.push_back(text);
    }
    bgi::closegraph();
    return texts;
}

std::string failure_notice(const char* file, int op) {
    const bool hof = std::string(file) == HOF_FILE_NAME;
    return dos::write_failure_text(hof ? "the hall of fame" : "your game", OP_ERRORS[op]);
}

// The k-th call of kind op on file fails (once, or from then on).
Injector failing(const char* file, int op, int k = 1, bool from_k_on = false) {
    Injector setup;
    setup.file = file;
    setup.op = op;
    setup.k = k;
    setup.from_k_on = from_k_on;
    return setup;
}

void install(const Injector& setup) {
    inj = setup;
    notices.clear();
    headless::set_pause_hook(look_at_pause);
    failing_files::install(as_injected);
}

void uninstall() {
    failing_files::uninstall();
    headless::set_pause_hook(nullptr);
}

std::string describe(const Bytes& bytes, const Bytes& old_bytes, const Bytes& new_bytes,
                     bool present) {
    if (!present) return "missing";
    if (bytes == old_bytes) return "old";
    if (bytes == new_bytes) return "new";
    return "mixed (" + std::to_string(bytes.size()) + " bytes)";
}

class FileFailures : public testing::Test {
protected:
    void SetUp() override {
        folder_ = std::make_unique<soak::GameFolder>("faults");
        uninstall();
        // The quit without any failure: what the two files become.
        failures::put_old_files(folder_->path());
        ASSERT_EQ(soak::run_game_process(failures::quit_script()), 0);
        new_hiscore_ = read_bytes("hiscore.dat");
        new_savegame_ = read_bytes("savegame.dat");
        ASSERT_NE(new_hiscore_, failures::old_hiscore()) << "the name did not get in";
        ASSERT_EQ(new_savegame_.size(), SAVED_GAME_SIZE);
        ASSERT_NE(new_savegame_, failures::old_savegame()) << "the game was not saved anew";
        descriptors_ = soak::open_descriptors();
    }
    void TearDown() override {
        uninstall();
        folder_.reset();
    }

    // What the two files and the folder hold now.
    std::string hiscore_state() const {
        return describe(read_bytes("hiscore.dat"), failures::old_hiscore(), new_hiscore_,
                        fs::exists("hiscore.dat"));
    }
    std::string savegame_state() const {
        return describe(read_bytes("savegame.dat"), failures::old_savegame(), new_savegame_,
                        fs::exists("savegame.dat"));
    }
    static bool temporaries_left() { return !failures::temporaries().empty(); }

    std::unique_ptr<soak::GameFolder> folder_;
    Bytes new_hiscore_;
    Bytes new_savegame_;
    int descriptors_ = 0;
};

TEST_F(FileFailures, EveryFailingCallKeepsTheOldFileAndTellsThePlayer) {
    int injected = 0;
    int runs = 0;
    int told = 0;
    int kept_waiting = 0;
    for (const char* file : {HOF_FILE_NAME, SAVED_GAME_FILE}) {
        for (int op : {OPEN, WRITE, FLUSH, CLOSE, RENAME, SYNC_DIR, READ_OPEN, READ}) {
            // A saved game that cannot be read starts a new game, whose quit
            // then writes another: that is the rule, and not what this checks.
            if ((op == READ_OPEN || op == READ) && std::string(file) == SAVED_GAME_FILE) continue;
            for (bool from_k_on : {false, true}) {
                for (int k = 1;; ++k) {
                    SCOPED_TRACE(std::string(file) + ": " + OP_NAMES[op] + " " + std::to_string(k) +
                                 (from_k_on ? " and on" : " once"));
                    failures::put_old_files(folder_->path());
                    install(failing(file, op, k, from_k_on));
                    const int status = soak::run_game_process(failures::quit_script());
                    uninstall();
                    ++runs;
                    EXPECT_EQ(status, 0);
                    const std::string hiscore = hiscore_state();
                    const std::string saved = savegame_state();
                    const bool hof_failing = std::string(file) == HOF_FILE_NAME;
                    const std::string& under_test = hof_failing ? hiscore : saved;
                    // The file under test is old or new, whole, never missing;
                    // the other file is new.
                    EXPECT_TRUE(under_test == "old" || under_test == "new") << under_test;
                    EXPECT_EQ(hof_failing ? saved : hiscore, "new");
                    // A hall of fame that could not be read as the result was
                    // to go in keeps the result waiting in a file of its own.
                    const bool read_step = op == READ_OPEN || op == READ;
                    const bool waits = hof_failing && read_step && hiscore == "old";
                    EXPECT_EQ(failures::pending_files().size(), waits ? 1u : 0u);
                    // A failed write, whichever step, keeps the old file; a failed
                    // directory sync comes after the rename: the new file stands.
                    const bool write_step =
                        op == OPEN || op == WRITE || op == FLUSH || op == RENAME;
                    if (write_step && inj.failed > 0) {
                        EXPECT_EQ(under_test, "old");
                    }
                    if (op == SYNC_DIR) {
                        EXPECT_EQ(under_test, "new");
                    }
                    // The player hears of every write that kept the old file,
                    // with its cause, and of a result that waits, after the
                    // restoring notice; of nothing else.
                    std::vector<std::string> expected = {" (Restoring your saved game)\n"};
                    const bool write_failed = !read_step && under_test == "old";
                    if (write_failed) expected.push_back(failure_notice(file, op));
                    if (waits) expected.push_back(hof_unreadable_text(OP_ERRORS[op]));
                    EXPECT_EQ(notice_texts(), expected);
                    told += write_failed || waits ? 1 : 0;
                    kept_waiting += waits ? 1 : 0;
                    EXPECT_FALSE(temporaries_left());
                    EXPECT_EQ(soak::open_descriptors(), descriptors_);
                    if (waits) {
                        // The next start enters it, as the quit would have, and
                        // the one after that does not enter it again.
                        for (int start = 0; start < 2; ++start) {
                            EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
                            EXPECT_EQ(hiscore_state(), "new");
                            EXPECT_TRUE(failures::pending_files().empty());
                        }
                    }
                    injected += inj.failed;
                    if (inj.failed == 0) break;  // the k-th call never came
                    if (k == 1000) {
                        ADD_FAILURE() << "no end to the calls";
                        break;
                    }
                }
            }
        }
    }
    std::printf(
        "%d failed calls injected over %d quits, %d failed writes and waiting results told, %d "
        "results kept waiting\n",
        injected, runs, told, kept_waiting);
    EXPECT_GT(injected, 24);
    EXPECT_GT(told, 10);
    EXPECT_GT(kept_waiting, 0);
}

// hof_save's answers: -1 when the file cannot be created, -2 when the writing
// fails later; the hall of fame on disk is then the one from before.
TEST_F(FileFailures, HallOfFameSaveAnswersAndKeepsTheOldFile) {
    struct Case {
        int op;
        int answer;
        bool new_file;
    };
    const Case cases[] = {{OPEN, -1, false},  {WRITE, -2, false},  {FLUSH, -2, false},
                          {CLOSE, -2, false}, {RENAME, -2, false}, {SYNC_DIR, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(OP_NAMES[c.op]);
        failures::put_old_files(folder_->path());
        ASSERT_EQ(hof_load(), 0);
        std::snprintf(hof_table[0].name, sizeof hof_table[0].name, "Changed");
        install(failing(HOF_FILE_NAME, c.op, 1, true));
        EXPECT_EQ(hof_save(), c.answer);
        uninstall();
        EXPECT_EQ(read_bytes("hiscore.dat") == failures::old_hiscore(), !c.new_file);
        EXPECT_EQ(read_bytes("hiscore.dat").size(), HOF_SLOTS * HOF_RECORD_SIZE);
        EXPECT_FALSE(temporaries_left());
    }
}

// A hall of fame that is there but cannot be opened at start-up (a passing
// error, its permissions) is kept, not replaced by the built-in table.
TEST_F(FileFailures, HallOfFameThatCannotBeOpenedAtStartIsKept) {
    failures::put_old_files(folder_->path());
    install(failing(HOF_FILE_NAME, READ_OPEN));
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    uninstall();
    EXPECT_EQ(inj.failed, 1);
    EXPECT_EQ(hiscore_state(), "old");

    // A missing one is written anew, as at the very first start.
    fs::remove("hiscore.dat");
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[0].name, "Dravik");
}

// A saved game that cannot be read at start-up (an I/O error at any of its
// reads) starts a new game but is kept for the next start; one that is
// damaged goes, as always.
TEST_F(FileFailures, SavedGameThatCannotBeReadAtStartIsKept) {
    for (int k = 1;; ++k) {
        SCOPED_TRACE("read " + std::to_string(k));
        failures::put_old_files(folder_->path());
        install(failing(SAVED_GAME_FILE, READ, k));
        EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
        uninstall();
        if (inj.failed == 0) {
            EXPECT_EQ(game.bag.position, 7) << "resumed when nothing failed";
            EXPECT_GT(k, 2);
            break;
        }
        EXPECT_EQ(savegame_state(), "old");
        EXPECT_EQ(game.bag.position, OPENING_STONES) << "a new game";
    }
    failures::put_old_files(folder_->path());
    const Bytes whole = failures::old_savegame();
    write_bytes("savegame.dat", Bytes(whole.begin(), whole.begin() + 100));
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(savegame_state(), "missing");
}

// A folder the player may not write in: nothing can be created, renamed or
// deleted there. The quit goes through, and both files stay as they were.
TEST_F(FileFailures, ReadOnlyFolderKeepsBothFiles) {
    failures::put_old_files(folder_->path());
    Injector setup;  // every open for writing and every removal fails
    install(setup);
    dos::file_ops().remove = [](const char* name) {
        if (!target_of(name).empty()) return -1;
        return dos::default_file_ops().remove(name);
    };
    inj.op = OPEN;
    inj.from_k_on = true;
    EXPECT_EQ(soak::run_game_process(failures::quit_script()), 0);
    uninstall();
    EXPECT_EQ(hiscore_state(), "old");
    EXPECT_EQ(savegame_state(), "old");
    EXPECT_FALSE(temporaries_left());
}

// The window closed in the name entry while no hall of fame can be written:
// the old one stays, the player is told, and the game is saved all the same.
TEST_F(FileFailures, CloseInTheNameEntryKeepsTheOldHallOfFameAndTells) {
    failures::put_old_files(folder_->path());
    install(failing(HOF_FILE_NAME, WRITE, 1, true));
    std::string script = failures::quit_script();
    script.replace(script.find("key 13\n"), std::string::npos, "close\n");
    EXPECT_EQ(soak::run_game_process(script), 0);
    uninstall();
    EXPECT_GT(inj.failed, 0);
    EXPECT_EQ(hiscore_state(), "old");
    EXPECT_EQ(savegame_state(), "new");
    EXPECT_EQ(notice_texts(), (std::vector<std::string>{" (Restoring your saved game)\n",
                                                        failure_notice(HOF_FILE_NAME, WRITE)}));
    EXPECT_FALSE(temporaries_left());
}

// The hall of fame cannot be read just as a won game's result is to go in:
// it fails every read from then on, is cut short, has a folder put at its
// name, or is removed. The result waits in a file of its own and the player
// is told why; the saved game it came from goes, as for an entered result. A
// start that still cannot read the table leaves the result waiting; the
// first that can enters it (a table cut short or missing is the built-in one
// by then), and the start after that does not enter it again.
TEST_F(FileFailures, AResultTheTableCannotTakeWaitsForTheFirstStartThatCan) {
    static bool reads_fail;
    struct Case {
        const char* label;
        void (*spoil)();  // done as the entry takes the hall of fame's lock
        int cause;        // what the notice says of it
        void (*mend)();   // what lets a start read the table again; nullptr: any start can
    };
    const Case cases[] = {
        {"every read fails", [] { reads_fail = true; }, EIO, [] { reads_fail = false; }},
        {"cut short", [] { fs::resize_file(HOF_FILE_NAME, 100); }, dos::CUT_SHORT, nullptr},
        {"a folder at its name",
         [] {
             fs::remove(HOF_FILE_NAME);
             fs::create_directory(HOF_FILE_NAME);
         },
         EISDIR, [] { fs::remove(HOF_FILE_NAME); }},
        {"removed", [] { fs::remove(HOF_FILE_NAME); }, ENOENT, nullptr},
    };
    // The last stone fits only at (0, 6): a win of 66 points, which enters
    // the old table's winners and the built-in table's high scores.
    const std::string win =
        DISMISS_ABOUT + click_cell(0, 6) + GAME_OVER_CLICK + "type Ann\nkey 13\n";
    const auto entries_of = [](const char* name) {
        const std::vector<HiscoreRecord> table = hof_records(read_bytes(HOF_FILE_NAME));
        return std::count_if(table.begin(), table.end(),
                             [&](const auto& r) { return std::string(r.name) == name; });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        static const Case* now;
        now = &c;
        reads_fail = false;
        failures::put_old_files(folder_->path());
        write_bytes(SAVED_GAME_FILE, encode(last_stone_game()));
        install(Injector{});
        failing_files::set_rule([](const failing_files::Call& call) {
            if (call.op == failing_files::LOCK && call.count == 2) now->spoil();
            const bool hof = call.file == HOF_FILE_NAME;
            return reads_fail && hof && call.op == failing_files::READ ? failing_files::fail(EIO)
                                                                       : failing_files::pass();
        });
        EXPECT_EQ(soak::run_game_process(win), 3);
        EXPECT_EQ(failures::pending_files().size(), 1u);
        EXPECT_EQ(notice_texts(), (std::vector<std::string>{" (Restoring your saved game)\n",
                                                            hof_unreadable_text(c.cause)}));
        EXPECT_FALSE(fs::exists(SAVED_GAME_FILE));
        if (c.mend != nullptr) {
            EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
            EXPECT_EQ(failures::pending_files().size(), 1u) << "a start that cannot read it";
            c.mend();
        }
        uninstall();
        for (int start = 0; start < 2; ++start) {
            EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
            EXPECT_TRUE(failures::pending_files().empty());
            EXPECT_EQ(entries_of("Ann"), 1);
        }
        // The old table, or the built-in one in place of what was cut short
        // or gone.
        EXPECT_EQ(entries_of("Dravik"), c.cause == EIO ? 0 : 3);
    }
}

// A game stopped dead before each file call of the quit in turn (a write torn
// half-way): the files are the old ones or the new, whole, never missing; the
// temporary file such a crash leaves is never read in place of the real one.
TEST_F(FileFailures, CrashAtEveryStepOfTheQuitLosesNothing) {
    int crashes = 0;
    int left = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("crash at file call " + std::to_string(k));
        failures::put_old_files(folder_->path());
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Injector setup;
            setup.crash = true;
            setup.k = k;
            install(setup);
            const int status = soak::run_game_process(failures::quit_script());
            _exit(status == 0 ? 0 : 1);
        }
        int raw = 0;
        ASSERT_EQ(waitpid(child, &raw, 0), child);
        ASSERT_TRUE(WIFEXITED(raw));
        const int code = WEXITSTATUS(raw);
        if (code == 0) break;  // the quit finished before its k-th file call
        ASSERT_EQ(code, CRASHED);
        ++crashes;
        const std::string hiscore = hiscore_state();
        const std::string saved = savegame_state();
        EXPECT_TRUE(hiscore == "old" || hiscore == "new") << hiscore;
        EXPECT_TRUE(saved == "old" || saved == "new") << saved;

        // The next start reads the real files as they are; a fresh temporary
        // might be another game's, writing just now, and stays.
        const std::vector<std::string> temps = failures::temporaries();
        left += temps.empty() ? 0 : 1;
        const Bytes h = read_bytes("hiscore.dat");
        const Bytes s = read_bytes("savegame.dat");
        EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
        EXPECT_EQ(failures::temporaries(), temps);
        EXPECT_EQ(read_bytes("hiscore.dat"), h);
        EXPECT_EQ(read_bytes("savegame.dat"), s);
        EXPECT_EQ(game.bag.position, s == new_savegame_ ? 8 : 7) << "resumed the wrong game";
        if (k == 1000) {
            ADD_FAILURE() << "no end to the calls";
            break;
        }
    }
    std::printf("%d crash points, %d left a temporary file\n", crashes, left);
    EXPECT_GT(crashes, 10);
    EXPECT_GT(left, 0);
}

// What an interrupted write leaves beside the real files is never read in
// their place; a start removes the game's own temporaries once they are a day
// old, and nothing else (another program's "savegame.dat.tmp", a link).
TEST_F(FileFailures, LeftOverTemporariesAreNeverTakenForTheFiles) {
    const std::string hof_temp = std::string(HOF_FILE_NAME) + ".abcd1234.tmp";
    const std::string saved_temp = std::string(SAVED_GAME_FILE) + ".wxyz6789.tmp";
    const std::string foreign = std::string(SAVED_GAME_FILE) + ".tmp";
    auto age = [](const std::string& name, long seconds) {
        const timeval when[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
        ASSERT_EQ(lutimes(name.c_str(), when), 0) << name;
    };

    // Half-written temporaries beside whole files, young ones and a day old.
    for (long seconds : {60L, dos::STALE_REPLACEMENT_SECONDS + 60}) {
        SCOPED_TRACE(std::to_string(seconds) + " s old");
        failures::put_old_files(folder_->path());
        write_bytes(hof_temp, Bytes(new_hiscore_.begin(), new_hiscore_.begin() + 100));
        write_bytes(saved_temp, Bytes(new_savegame_.begin(), new_savegame_.begin() + 300));
        write_bytes(foreign, new_savegame_);
        for (const std::string& n : {hof_temp, saved_temp, foreign}) age(n, seconds);
        EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
        EXPECT_EQ(temporaries_left(), seconds < dos::STALE_REPLACEMENT_SECONDS);
        EXPECT_EQ(read_bytes(foreign), new_savegame_);
        EXPECT_EQ(hiscore_state(), "old");
        EXPECT_EQ(savegame_state(), "old");
        EXPECT_EQ(game.bag.position, 7);  // the old saved game was resumed
    }

    // Whole temporaries and no real files: a new game and the built-in table.
    failures::put_old_files(folder_->path());
    fs::remove("hiscore.dat");
    fs::remove("savegame.dat");
    write_bytes(hof_temp, new_hiscore_);
    write_bytes(saved_temp, new_savegame_);
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_FALSE(fs::exists("savegame.dat"));
    EXPECT_EQ(game.bag.position, OPENING_STONES);
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[0].name, "Dravik");
    EXPECT_EQ(read_bytes(saved_temp), new_savegame_);
}

// A game killed while it writes a result the lock kept out leaves half of
// it under the pending file's temporary name. A start never takes that for a
// waiting result; it removes it once it is a day old, never sooner (another
// game may be writing it), and never a link or a folder of such a name.
TEST_F(FileFailures, APendingEntrysTemporaryAKillLeftGoesOnceADayOld) {
    const auto is_pending_temporary = [](const std::string& name) {
        return name.starts_with("hiscore.dat.") && name.find(".entry.") != std::string::npos &&
               name.ends_with(".tmp");
    };
    const auto pending_temporaries = [&] {
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator("."))
            if (is_pending_temporary(e.path().filename().string()))
                found.push_back(e.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    };
    failures::put_old_files(folder_->path());
    std::fflush(stdout);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Another game holds the lock, and this one is killed halfway
        // through the pending file's write.
        failing_files::install([&](const failing_files::Call& call) {
            if (call.op == failing_files::LOCK) return failing_files::fail(EWOULDBLOCK);
            if (call.op == failing_files::WRITE && is_pending_temporary(call.file))
                return failing_files::crash();
            return failing_files::pass();
        });
        soak::run_game_process(failures::quit_script());
        _exit(0);
    }
    int raw = 0;
    ASSERT_EQ(waitpid(child, &raw, 0), child);
    ASSERT_TRUE(WIFEXITED(raw));
    ASSERT_EQ(WEXITSTATUS(raw), CRASHED);
    const std::vector<std::string> left = pending_temporaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(fs::file_size(left[0]), HOF_RECORD_SIZE / 2);
    EXPECT_TRUE(failures::pending_files().empty());

    // Young, it stays, and nothing of it is entered.
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(pending_temporaries(), left);
    EXPECT_EQ(hiscore_state(), "old");

    // A day old, it goes; a link and a folder of such names stay.
    const std::string link = "hiscore.dat.k2j4h6g8.entry.linklink.tmp";
    const std::string folder = "hiscore.dat.k2j4h6g8.entry.folderrr.tmp";
    const fs::path outside =
        folder_->path().parent_path() / ("varlo-outside-" + std::to_string(getpid()));
    write_bytes(outside, Bytes{'o', 'u', 't'});
    fs::create_symlink(outside, link);
    fs::create_directory(folder);
    const long day_ago = time(nullptr) - dos::STALE_REPLACEMENT_SECONDS - 60;
    const timeval when[2] = {{day_ago, 0}, {day_ago, 0}};
    for (const std::string& n : {left[0], link, folder})
        ASSERT_EQ(lutimes(n.c_str(), when), 0) << n;
    EXPECT_EQ(soak::run_game_process(DISMISS_ABOUT), 3);
    EXPECT_EQ(pending_temporaries(), (std::vector<std::string>{folder, link}));
    EXPECT_EQ(read_bytes(outside), (Bytes{'o', 'u', 't'}));
    EXPECT_EQ(hiscore_state(), "old");
    fs::remove(link);
    fs::remove(folder);
    fs::remove(outside);
}

}  // namespace

namespace {

// A link to a file outside planted at the very name each replace picks for its
// temporary file, just before it is created, during a real quit: both files
// are written all the same, through names of their own, and the file outside
// is never touched. The links are not the game's and stay.
TEST_F(FileFailures, LinksPlantedAtTheTemporaryNamesAreNeverWrittenThrough) {
    static fs::path outside;
    static std::vector<std::string> planted;
    outside = folder_->path().parent_path() / ("varlo-outside-" + std::to_string(getpid()));
    planted.clear();
    write_bytes(outside, Bytes{'o', 'u', 't'});
    failures::put_old_files(folder_->path());
    install(Injector{});
    dos::file_ops().open = [](const char* name, const char* mode) -> std::FILE* {
        for (const char* file : {HOF_FILE_NAME, SAVED_GAME_FILE}) {
            const bool first = std::none_of(planted.begin(), planted.end(), [&](const auto& p) {
                return dos::is_replacement_of(file, p.c_str());
            });
            if (first && dos::is_replacement_of(file, name)) {
                fs::create_symlink(outside, name);
                planted.emplace_back(name);
            }
        }
        return dos::default_file_ops().open(name, mode);
    };
    EXPECT_EQ(soak::run_game_process(failures::quit_script()), 0);
    uninstall();
    EXPECT_EQ(planted.size(), 2u);
    EXPECT_EQ(read_bytes(outside), (Bytes{'o', 'u', 't'}));
    EXPECT_EQ(hiscore_state(), "new");
    EXPECT_EQ(savegame_state(), "new");
    EXPECT_EQ(failures::temporaries(), planted);
    for (const std::string& link : planted) EXPECT_TRUE(fs::is_symlink(link)) << link;
    fs::remove(outside);
}

// A set file turned into a folder while the chooser shows the sets: Ok on it
// keeps the set in force, and the folder stays. Left a file, the same keys
// choose it.
TEST_F(FileFailures, ASetTurnedIntoAFolderWhileTheChooserIsOpenCannotBeChosen) {
    static bool turn_into_folder;
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "turned into a folder" : "left a file");
        turn_into_folder = folder;
        failures::put_old_files(folder_->path());
        install(Injector{});
        dos::file_ops().open = [](const char* name, const char* mode) -> std::FILE* {
            if (turn_into_folder && std::string(name) == "numbers.set" &&
                fs::is_regular_file(name)) {
                fs::rename(name, "numbers.bak");
                fs::create_directory(name);
            }
            return dos::default_file_ops().open(name, mode);
        };
        // Choose bitmaps..., Next twice to numbers.set, Ok (the line feed);
        // then the quit, which saves the game with the set in force.
        const std::string choose =
            DISMISS_ABOUT + menu_click(CMD_CHOOSE_SET) + "key 62\nkey 62\nkey 10\n";
        const std::string quit = failures::quit_script().substr(DISMISS_ABOUT.size());
        EXPECT_EQ(soak::run_game_process(choose + quit), 0);
        uninstall();
        const char* chosen = folder ? "lucky.set" : "numbers.set";
        EXPECT_STREQ(stone_set.file_name, chosen);
        const Bytes saved = read_bytes("savegame.dat");
        ASSERT_EQ(saved.size(), SAVED_GAME_SIZE);
        EXPECT_STREQ(reinterpret_cast<const char*>(saved.data() + 23), chosen);
        EXPECT_EQ(fs::is_directory("numbers.set"), folder);
    }
    fs::remove("numbers.set");
    fs::rename("numbers.bak", "numbers.set");
}

}  // namespace

namespace {

// The notice after the name entry speaks of that entry alone: a failed one
// is told once, and one that followed a failure and went through is not.
TEST_F(FileFailures, TheNoticeTellsOfTheLastEntryOnly) {
    for (bool second_fails : {true, false}) {
        SCOPED_TRACE(second_fails ? "the second fails too" : "the second goes through");
        failures::put_old_files(folder_->path());
        headless::start_text("");
        bgi::reset_for_tests();
        ASSERT_TRUE(headless::start_graphics());
        install(failing(HOF_FILE_NAME, WRITE, 1, true));
        EXPECT_EQ(hof_insert("First", 5, 10, 0), -2);
        if (!second_fails) uninstall();
        EXPECT_EQ(hof_insert("Second", 6, 10, 0), second_fails ? -2 : 0);
        uninstall();
        notices.clear();
        headless::set_pause_hook(look_at_pause);
        hof_tell_failed_insert();
        hof_tell_failed_insert();  // told once
        headless::set_pause_hook(nullptr);
        std::vector<std::string> expected;
        if (second_fails) expected.push_back(dos::write_failure_text("the hall of fame", ENOSPC));
        EXPECT_EQ(notice_texts(), expected);
        ASSERT_EQ(hof_load(), 0);
        const bool stored = std::any_of(hof_table.begin(), hof_table.end(), [](const auto& r) {
            return std::string(r.name) == "Second";
        });
        EXPECT_EQ(stored, !second_fails);
    }
}

}  // namespace

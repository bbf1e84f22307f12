// The real game process killed at random moments while it quits: whatever
// the moment, "hiscore.dat" and "savegame.dat" are the old contents or the
// new, whole, and a temporary file left behind is never read in their place.
// VARLO_KILLS sets the number of kills; the seed is fixed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/files.h"
#include "scenario.h"

#ifndef VARLO_KILLS_DEFAULT
#define VARLO_KILLS_DEFAULT 2000
#endif

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t SEED = 20261222;

// A file's contents before the game ran (or none) and after it ran undisturbed.
struct Versions {
    std::optional<Bytes> before;
    Bytes after;
};

std::string state_of(const char* name, const Versions& v) {
    if (!fs::exists(name)) return v.before ? "missing" : "old";
    const Bytes bytes = read_bytes(name);
    if (v.before && bytes == *v.before) return "old";
    if (bytes == v.after) return "new";
    return "mixed";
}

// A run whose files the kills must not damage.
struct Scenario {
    const char* name;
    bool old_files;  // false: a first start, with no files of the game yet
    std::string script;
    int status;          // the status of an undisturbed run
    int kills_per_four;  // its share of the kills, in quarters of VARLO_KILLS
};

// Shown by its name in the test's output (ctest's listing too), not as bytes.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

void set_up(const fs::path& dir, const Scenario& scenario) {
    failures::put_old_files(dir);
    if (!scenario.old_files) {
        fs::remove(dir / "hiscore.dat");
        fs::remove(dir / "savegame.dat");
    }
}

class Kill : public testing::TestWithParam<Scenario> {};

TEST_P(Kill, KilledAtAnyMomentTheFilesAreOldOrNewAndWhole) {
    const Scenario& scenario = GetParam();
    const char* wanted = std::getenv("VARLO_KILLS");
    const int kills = (wanted != nullptr ? std::max(4, std::atoi(wanted)) : VARLO_KILLS_DEFAULT) *
                      scenario.kills_per_four / 4;

    soak::GameFolder folder("kill");
    const fs::path dir = folder.path();
    const fs::path run_script = dir / "run.script";
    const fs::path start_script = dir / "start.script";
    std::ofstream(run_script) << scenario.script;
    std::ofstream(start_script) << DISMISS_ABOUT;

    // Undisturbed runs: what the files become, and how long a run lasts.
    Versions hiscore;
    Versions saved;
    if (scenario.old_files) {
        hiscore.before = failures::old_hiscore();
        saved.before = failures::old_savegame();
    }
    // A run left alone: its status, and how long it lasted.
    const auto timed_run = [&](int& status) {
        set_up(dir, scenario);
        const auto begin = Clock::now();
        status = failures::wait_for(failures::start_game(VARLO_HEADLESS, dir, run_script));
        return std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
    };
    // How long a run lasts is the median of the latest ones, timed again
    // between the kills: a busy machine slows the runs down and lets them go
    // faster again, and the kills must keep spreading over the whole run.
    std::deque<double> lengths;
    const auto median = [&lengths] {
        std::vector<double> sorted(lengths.begin(), lengths.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    };
    for (int i = 0; i < 21; ++i) {
        int status = 0;
        lengths.push_back(timed_run(status));
        ASSERT_EQ(status, scenario.status);
        if (i == 0) {
            hiscore.after = read_bytes("hiscore.dat");
            saved.after = read_bytes("savegame.dat");
        }
        ASSERT_EQ(read_bytes("hiscore.dat"), hiscore.after);
        ASSERT_EQ(read_bytes("savegame.dat"), saved.after);
    }
    ASSERT_EQ(hiscore.after.size(), 320u);
    ASSERT_NE(hiscore.after, hiscore.before);
    double run_us = median();

    std::mt19937 random(SEED);
    std::map<std::string, int> outcomes;  // "hiscore/savegame" after the kill
    int killed = 0;
    int temporaries_seen = 0;
    for (int i = 0; i < kills; ++i) {
        if (i % 10 == 9) {
            int status = 0;
            lengths.push_back(timed_run(status));
            lengths.pop_front();
            EXPECT_EQ(status, scenario.status) << "a run left alone, after kill " << i;
            run_us = median();
        }
        set_up(dir, scenario);
        // Spread over the whole run and a little past it.
        const auto at_us =
            static_cast<long>(random() % static_cast<std::uint32_t>(run_us * 1.1 + 1));
        const pid_t pid = failures::start_game(VARLO_HEADLESS, dir, run_script);
        const timespec pause{at_us / 1000000, (at_us % 1000000) * 1000};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        const int status = failures::wait_for(pid);
        if (status == -SIGKILL) {
            ++killed;
        } else {
            EXPECT_EQ(status, scenario.status) << "kill " << i << " at " << at_us << " us";
        }

        const std::string h = state_of("hiscore.dat", hiscore);
        const std::string s = state_of("savegame.dat", saved);
        ++outcomes[h + "/" + s];
        EXPECT_TRUE(h == "old" || h == "new")
            << "kill " << i << " at " << at_us << " us (seed " << SEED << "): hiscore.dat " << h;
        EXPECT_TRUE(s == "old" || s == "new")
            << "kill " << i << " at " << at_us << " us (seed " << SEED << "): savegame.dat " << s;

        // A temporary left behind is not read at the next start, and stays:
        // so young a one may be another game's, writing just now.
        const std::vector<std::string> left = failures::temporaries();
        temporaries_seen += left.empty() ? 0 : 1;
        if (!left.empty() || i % 50 == 0) {
            const bool had_hiscore = fs::exists("hiscore.dat");
            const Bytes hb = read_bytes("hiscore.dat");
            const Bytes sb = read_bytes("savegame.dat");
            EXPECT_EQ(failures::wait_for(failures::start_game(VARLO_HEADLESS, dir, start_script)),
                      3);
            EXPECT_EQ(failures::temporaries(), left) << "kill " << i;
            // A start without a hall of fame writes the built-in one.
            if (had_hiscore) {
                EXPECT_EQ(read_bytes("hiscore.dat"), hb);
            }
            EXPECT_EQ(read_bytes("savegame.dat"), sb);
        }
    }

    std::printf("%s: run %.0f us at the end; %d kills, %d mid-run, %d temporaries left;",
                scenario.name, run_us, kills, killed, temporaries_seen);
    for (const auto& [files, n] : outcomes) std::printf(" %s %d", files.c_str(), n);
    std::printf(" (hiscore/savegame)\n");
    // Many kills land while the game runs, and some after each of its writes.
    EXPECT_GT(killed, kills / 5);
    if (kills >= 500) {
        EXPECT_GT(outcomes["old/old"], 0);
        EXPECT_GT(outcomes["new/new"] + outcomes["new/old"], 0);
    }
}

// The quit of an eligible game after a placement, its score entered in the
// hall of fame: both files are rewritten. And the first start in an empty
// folder, which writes the built-in hall of fame.
INSTANTIATE_TEST_SUITE_P(Runs, Kill,
                         testing::Values(Scenario{"quit", true, failures::quit_script(), 0, 4},
                                         Scenario{"first_start", false, DISMISS_ABOUT, 3, 1}),
                         [](const testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

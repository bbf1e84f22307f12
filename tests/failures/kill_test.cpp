// The real game process killed at random moments while it quits: whatever
// the moment, "hiscore.dat" and "savegame.dat" are the old contents or the
// new, whole, and the next start removes any temporary file left behind.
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
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scenario.h"

namespace {

namespace fs = std::filesystem;
using soak::Bytes;
using Clock = std::chrono::steady_clock;

constexpr std::uint32_t SEED = 20261222;

// Starts varlo-headless on a script in dir, its output thrown away.
pid_t start_game(const fs::path& dir, const fs::path& script) {
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(VARLO_HEADLESS, "varlo-headless", "--dir", dir.c_str(), script.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

int wait_for(pid_t pid) {
    int raw = 0;
    waitpid(pid, &raw, 0);
    if (WIFSIGNALED(raw)) return -WTERMSIG(raw);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1000;
}

std::string state_of(const char* name, const Bytes& old_bytes, const Bytes& new_bytes) {
    if (!fs::exists(name)) return "missing";
    const Bytes bytes = soak::read_bytes(name);
    if (bytes == old_bytes) return "old";
    if (bytes == new_bytes) return "new";
    return "mixed";
}

bool temporaries_left() {
    return fs::exists("hiscore.dat.tmp") || fs::exists("savegame.dat.tmp");
}

TEST(Kill, KilledAtAnyMomentTheFilesAreOldOrNewAndWhole) {
    const char* wanted = std::getenv("VARLO_KILLS");
    const int kills = wanted != nullptr ? std::max(1, std::atoi(wanted)) : 2000;

    soak::GameFolder folder("kill");
    const fs::path dir = folder.path();
    const fs::path quit_script = dir / "quit.script";
    const fs::path start_script = dir / "start.script";
    std::ofstream(quit_script) << failures::quit_script();
    std::ofstream(start_script) << "click 600 300\n";

    // Undisturbed runs: what the files become, and how long a run lasts.
    Bytes new_hiscore;
    Bytes new_savegame;
    std::vector<double> lengths;
    for (int i = 0; i < 21; ++i) {
        failures::put_old_files(dir);
        const auto begin = Clock::now();
        ASSERT_EQ(wait_for(start_game(dir, quit_script)), 0);
        lengths.push_back(std::chrono::duration<double, std::micro>(Clock::now() - begin).count());
        if (i == 0) {
            new_hiscore = soak::read_bytes("hiscore.dat");
            new_savegame = soak::read_bytes("savegame.dat");
        }
        ASSERT_EQ(soak::read_bytes("hiscore.dat"), new_hiscore);
        ASSERT_EQ(soak::read_bytes("savegame.dat"), new_savegame);
    }
    ASSERT_NE(new_hiscore, failures::old_hiscore());
    ASSERT_NE(new_savegame, failures::old_savegame());
    std::sort(lengths.begin(), lengths.end());
    const double run_us = lengths[lengths.size() / 2];  // the median

    std::mt19937 random(SEED);
    std::map<std::string, int> outcomes;  // "hiscore/savegame" after the kill
    int killed = 0;
    int temporaries = 0;
    for (int i = 0; i < kills; ++i) {
        failures::put_old_files(dir);
        // Spread over the whole run and a little past it.
        const auto at_us = static_cast<long>(random() % static_cast<std::uint32_t>(run_us * 1.1 + 1));
        const pid_t pid = start_game(dir, quit_script);
        const timespec pause{at_us / 1000000, (at_us % 1000000) * 1000};
        nanosleep(&pause, nullptr);
        kill(pid, SIGKILL);
        const int status = wait_for(pid);
        if (status == -SIGKILL) ++killed;
        else EXPECT_EQ(status, 0) << "kill " << i << " at " << at_us << " us";

        const std::string hiscore = state_of("hiscore.dat", failures::old_hiscore(), new_hiscore);
        const std::string saved = state_of("savegame.dat", failures::old_savegame(), new_savegame);
        ++outcomes[hiscore + "/" + saved];
        EXPECT_TRUE(hiscore == "old" || hiscore == "new")
            << "kill " << i << " at " << at_us << " us (seed " << SEED << "): " << hiscore;
        EXPECT_TRUE(saved == "old" || saved == "new")
            << "kill " << i << " at " << at_us << " us (seed " << SEED << "): " << saved;

        // A temporary left behind goes at the next start; the files stay.
        const bool left = temporaries_left();
        temporaries += left ? 1 : 0;
        if (left || i % 50 == 0) {
            const Bytes h = soak::read_bytes("hiscore.dat");
            const Bytes s = soak::read_bytes("savegame.dat");
            EXPECT_EQ(wait_for(start_game(dir, start_script)), 3);
            EXPECT_FALSE(temporaries_left()) << "kill " << i;
            EXPECT_EQ(soak::read_bytes("hiscore.dat"), h);
            EXPECT_EQ(soak::read_bytes("savegame.dat"), s);
        }
    }

    std::printf("run %.0f us; %d kills, %d mid-run, %d temporaries left;", run_us, kills, killed,
                temporaries);
    for (const auto& [files, n] : outcomes) std::printf(" %s %d", files.c_str(), n);
    std::printf(" (hiscore/savegame)\n");
    // Many kills land while the game runs, and some after each of its writes.
    EXPECT_GT(killed, kills / 3);
    if (kills >= 1000) {
        EXPECT_GT(outcomes["old/old"], 0);
        EXPECT_GT(outcomes["new/new"] + outcomes["new/old"], 0);
    }
}

}  // namespace

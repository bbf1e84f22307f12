// Two games in one folder at once: pairs of real game processes started
// together, each resuming the same saved game, placing a stone of its own and
// quitting with its own name (and Yes when asked whether to save over the
// other's game), or closed at the same moment (as at logout). Both names
// reach "hiscore.dat", and a whole saved game (the one or the other) is
// always there. VARLO_PAIRS sets the number of pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "flow/flow.h"
#include "halloffame/halloffame.h"
#include "platform/files.h"
#include "scenario.h"

#ifndef VARLO_PAIRS_DEFAULT
#define VARLO_PAIRS_DEFAULT 50
#endif

namespace {

namespace fs = std::filesystem;

// The names in a hall-of-fame file's records.
std::vector<std::string> names_in(const Bytes& hiscore) {
    std::vector<std::string> names;
    for (std::size_t at = 0; at + HOF_RECORD_SIZE <= hiscore.size(); at += HOF_RECORD_SIZE) {
        const char* name = reinterpret_cast<const char*>(hiscore.data() + at + 4);
        names.emplace_back(name, strnlen(name, HOF_NAME_SIZE));
    }
    return names;
}

// A whole saved game that the next start resumes.
bool resumable(const Bytes& bytes) {
    if (bytes.size() != SAVED_GAME_SIZE ||
        !std::equal(saved_game_header.begin(), saved_game_header.end(), bytes.begin()))
        return false;
    return saved_game_valid(saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE)));
}

bool has(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How the two games end: both quit and enter their names, or both windows
// are closed, which saves the games without offering them to the hall of fame.
struct Ending {
    const char* name;
    std::string end;  // the script after the stone is placed
    bool entered;     // the names reach the hall of fame
    bool may_leave;   // the game may leave the other's saved game, and says so
};

// Shown by its name in the test's output (ctest's listing too), not as bytes.
void PrintTo(const Ending& e, std::ostream* os) {
    *os << e.name;
}

// What a game that leaves the other's saved game says on standard error.
const std::string OTHERS_KEPT =
    "varlo: could not save your game (savegame.dat): another copy of Varlo saved its game "
    "there meanwhile, and that one is kept\n";

class SharedFolder : public testing::TestWithParam<Ending> {};

TEST_P(SharedFolder, TwoGamesEndingTogetherKeepBothEntriesAndOneSavedGame) {
    const Ending& ending = GetParam();
    const char* wanted = std::getenv("VARLO_PAIRS");
    const int pairs = wanted != nullptr ? std::max(1, std::atoi(wanted)) : VARLO_PAIRS_DEFAULT;

    soak::GameFolder folder("shared");
    const fs::path dir = folder.path();
    // The saved game's next stone fits right of stone 1 and below stone 0.
    const fs::path ann = dir / "ann.script";
    const fs::path bob = dir / "bob.script";
    auto script_for = [&](const std::string& click, const char* name) {
        std::string end = ending.end;
        const std::size_t at = end.find("NAME");
        if (at != std::string::npos) end.replace(at, 4, name);
        return DISMISS_ABOUT + click + end;
    };
    std::ofstream(ann) << script_for(click_cell(2, 0), "Ann");
    std::ofstream(bob) << script_for(click_cell(0, 1), "Bob");
    auto entries_kept = [&](const Bytes& hiscore) {
        if (!ending.entered) return hiscore == failures::old_hiscore();
        const std::vector<std::string> names = names_in(hiscore);
        return has(names, "Ann") && has(names, "Bob");
    };

    // Each alone: what its quit leaves.
    Bytes ann_save, bob_save;
    for (auto [script, save, name] : {std::tuple{ann, &ann_save, "Ann"}, {bob, &bob_save, "Bob"}}) {
        failures::put_old_files(dir);
        ASSERT_EQ(failures::wait_for(failures::start_game(VARLO_HEADLESS, dir, script)), 0);
        *save = read_bytes(dir / "savegame.dat");
        ASSERT_EQ(save->size(), 526u);
        ASSERT_EQ(has(names_in(read_bytes(dir / "hiscore.dat")), name), ending.entered);
    }
    ASSERT_NE(ann_save, bob_save);

    int entries_lost = 0;
    int saves_lost = 0;
    int ann_last = 0;
    int bob_last = 0;
    int left = 0;
    for (int i = 0; i < pairs; ++i) {
        failures::put_old_files(dir);
        const pid_t a = failures::start_game(VARLO_HEADLESS, dir, ann, dir / "ann.err");
        const pid_t b = failures::start_game(VARLO_HEADLESS, dir, bob, dir / "bob.err");
        EXPECT_EQ(failures::wait_for(a), 0) << "pair " << i;
        EXPECT_EQ(failures::wait_for(b), 0) << "pair " << i;

        const Bytes hiscore = read_bytes(dir / "hiscore.dat");
        EXPECT_EQ(hiscore.size(), HOF_FILE_SIZE) << "pair " << i;
        const bool kept = entries_kept(hiscore);
        entries_lost += kept ? 0 : 1;
        EXPECT_TRUE(kept) << "pair " << i << ": the hall of fame is not as it should be";

        // The one that quit last (saying Yes to save over the other's game)
        // wins, or the one closed first: its game, from the old one or, when
        // it started after the other had quit, from the other's.
        const Bytes saved = read_bytes(dir / "savegame.dat");
        const bool whole = saved == ann_save || saved == bob_save || resumable(saved);
        saves_lost += whole ? 0 : 1;
        ann_last += saved == ann_save ? 1 : 0;
        bob_last += saved == bob_save ? 1 : 0;
        EXPECT_TRUE(whole) << "pair " << i << ": the saved game is "
                           << (fs::exists(dir / "savegame.dat") ? "damaged" : "missing");

        EXPECT_TRUE(failures::temporaries(dir).empty()) << "pair " << i;
        if (fs::exists(dir / HOF_LOCK_NAME)) {
            EXPECT_EQ(fs::file_size(dir / HOF_LOCK_NAME), 0u);
        }
        // Neither game was told of a failed save; a close may leave the game
        // the other saved first.
        for (const char* err : {"ann.err", "bob.err"}) {
            const std::string said = read_text(dir / err);
            EXPECT_TRUE(said.empty() || (ending.may_leave && said == OTHERS_KEPT))
                << "pair " << i << ": " << said;
            left += said.empty() ? 0 : 1;
        }
    }
    std::printf(
        "%s, %d pairs: %d lost a hall-of-fame entry, %d lost the saved game; the saved game "
        "is Ann's from the old game in %d, Bob's in %d, one resumed from the other's in %d; "
        "%d left the other's game\n",
        ending.name, pairs, entries_lost, saves_lost, ann_last, bob_last,
        pairs - saves_lost - ann_last - bob_last, left);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SharedFolder,
    testing::Values(Ending{"quit",
                           "key 27\n" + ANSWER_YES + "type NAME\nkey 13\nidle\n" + ANSWER_YES, true,
                           false},
                    Ending{"close", "close\n", false, true}),
    [](const testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

}  // namespace

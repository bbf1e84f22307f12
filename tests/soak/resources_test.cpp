// What the game holds over a long run: memory stays flat across many opened
// and closed dialogs and pull-downs, and no file stays open between commands.
#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "game_harness.h"
#include "gui/gui.h"
#include "platform/headless/headless.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARLO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VARLO_ASAN 1
#endif
#ifdef VARLO_ASAN
// The sanitizer's own count; its header is not installed everywhere.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Bytes handed out by the allocator and not yet given back.
std::size_t allocated_bytes() {
#ifdef VARLO_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

struct Sample {
    long long command;
    std::size_t bytes;
};

struct Probe {
    long long commands = 0;
    int descriptors = -1;
    std::string problem;
    std::vector<Sample> samples;  // at the waits with no pull-down open
};
Probe probe;

void measure() {
    Probe& p = probe;
    ++p.commands;
    if (p.problem.empty()) {
        p.problem = soak::game_at_rest_problem();
        if (p.problem.empty() && p.descriptors >= 0 && soak::open_descriptors() != p.descriptors)
            p.problem = "a descriptor open at command " + std::to_string(p.commands);
    }
    bool pulldown_open = false;
    for (int m = 1; m <= 3; ++m) pulldown_open = pulldown_open || menu_is_open(m) != 0;
    if (!pulldown_open) p.samples.push_back({p.commands, allocated_bytes()});
}

// One round: the about box, the help viewer, the hall of fame and back, the
// stone-set chooser cancelled, the quit and new-game questions declined, and
// a pull-down closed by a click beside it. Seven pop-ups and six pull-downs.
std::string one_round() {
    std::string s;
    s += menu_click(CMD_ABOUT) + "key 32\n";              // About..., closed by a key
    s += menu_click(CMD_HOW_TO_PLAY) + "key 10\n";        // How to play..., closed by line feed
    s += menu_click(CMD_VIEW_SCORES) + RETURN_CLICK;      // View high scores..., Return to game
    s += menu_click(CMD_CHOOSE_SET) + "click 450 295\n";  // Choose bitmaps..., Cancel
    s += "key 27\nkey 110\n";                             // Really quit? No
    s += menu_click(CMD_NEW_GAME) + ANSWER_NO;            // Start a new game? No
    s += click_at(menu_title(CMD_NEW_GAME)) + click_at(QUIET_POINT);  // Game, then beside it
    return s;
}

TEST(Resources, MemoryAndFilesStayFlatAcrossAThousandPopUps) {
    constexpr int ROUNDS = 150;  // 1050 pop-ups and 900 pull-downs
    soak::GameFolder folder("resources");
    probe = Probe{};
    command_wait_hook = measure;
    soak::run_game_process(DISMISS_ABOUT);
    ASSERT_GT(probe.commands, 0);

    const std::string round = one_round();  // the menus measured before the run
    probe = Probe{};
    probe.samples.reserve(20 * ROUNDS);  // no growth of its own during the run
    probe.descriptors = soak::open_descriptors();
    // No sound device, so the tone log does not grow with the run.
    std::string script = "noaudio\n" + DISMISS_ABOUT;
    for (int i = 0; i < ROUNDS; ++i) script += round;
    script += "key 27\nkey 121\n";
    const int status = soak::run_game_process(script);
    command_wait_hook = nullptr;

    EXPECT_EQ(status, 0);  // the closing quit was reached and confirmed
    EXPECT_TRUE(headless::script_done()) << "ended at script line " << headless::state.last_line;
    EXPECT_EQ(probe.problem, "");
    ASSERT_GT(probe.samples.size(), 100u);
    // From the tenth round on (everything lazily built is built by then), the
    // heap is the same at every rest.
    const std::size_t first = probe.samples.size() / 15;
    std::size_t low = probe.samples[first].bytes;
    std::size_t high = low;
    for (std::size_t i = first; i < probe.samples.size(); ++i) {
        low = std::min(low, probe.samples[i].bytes);
        high = std::max(high, probe.samples[i].bytes);
    }
    EXPECT_EQ(high - low, 0u) << "heap between " << low << " and " << high << " bytes over "
                              << probe.commands << " commands";
    EXPECT_GE(probe.commands, 13 * ROUNDS);
}

}  // namespace

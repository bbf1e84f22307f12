// The in-process game for the long-play and resource tests: a temporary
// folder with the game's data, a fresh start of every subsystem, and the
// invariants of a game resting between commands.
#include "game_harness.h"

#include <dirent.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "halloffame/halloffame.h"
#include "platform/dos.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/program.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

namespace soak {

// The base class has already made the new folder the working directory when this body runs, so the
// bare file names given as copy targets land in it. The copies throw when a source is missing,
// which fails the test before any game starts.
GameFolder::GameFolder(const char* tag) : ::GameFolder(tag, ::GameFolder::ENTER) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(fs::path(VARLO_BINARY_DIR) / "data")) {
        if (entry.path().extension() == ".set")
            fs::copy_file(entry.path(), entry.path().filename());
    }
    fs::copy_file(fs::path(VARLO_SOURCE_DIR) / "data" / "instruct.sif", "instruct.sif");
}

// The script is loaded and the globals reset before the entry point runs, so several runs can
// share one process. Only memory is reset: a savegame.dat left in the folder by an earlier run is
// there for the next one. The globals keep their final values after the return, and callers read
// the outcome from them.
int run_game_process(const std::string& script) {
    headless::start_text(script);
    bgi::reset_for_tests();
    gui_reset_for_tests();
    game = GameState{};
    play_state = PlayState{VIEW_BOARD, 0, 0, 0};
    game_loop = GameLoop{};
    command_input = CommandInput{};
    stone_set = StoneSet{};
    settings = Settings{1, 0};
    board_screen = BoardScreen{};
    chooser = ChooserState{};
    viewer = ViewerState{};
    hof_table = {};
    name_entry = NameEntry{};
    const int status = dos::run_program(dos::program_main);
    // The status is taken first, so graphics are closed whether the run ended by Quit or because
    // the script ran out.
    bgi::closegraph();
    return status;
}

namespace {

// Returns the first contradiction found. The order matters: later steps use the position, the
// bag's stones and the history count as indexes or bounds, so each is checked before it is used.
std::string problem_in_rules() {
    std::ostringstream why;
    const Bag& bag = game.bag;
    if (bag.position < OPENING_STONES || bag.position > STONE_COUNT) {
        why << "bag position " << bag.position;
        return why.str();
    }
    std::array<int, STONE_COUNT> seen_in_bag{};
    for (StoneId s : bag.stones) {
        // The range test comes before the lookup, and the post-increment lets a stone pass only
        // once. STONE_COUNT entries, all in range and all different, leave no stone missing.
        if (s < 0 || s >= STONE_COUNT || seen_in_bag[s]++ != 0) {
            why << "bag is not a permutation (stone " << s << ")";
            return why.str();
        }
    }
    std::array<int, STONE_COUNT> on_board{};
    int stones = 0;
    for (const auto& row : game.board) {
        for (StoneId cell : row) {
            if (cell == NO_STONE) continue;
            if (cell < 0 || cell >= STONE_COUNT) {
                why << "board cell holds " << cell;
                return why.str();
            }
            ++on_board[cell];
            ++stones;
        }
    }
    // The position splits the bag into stones played and stones still to come. At position 10, the
    // stones at indexes 0 to 9 must each be on the board once and those from index 10 on not at
    // all.
    for (int i = 0; i < STONE_COUNT; ++i) {
        const StoneId s = bag.stones[i];
        const int expected = i < bag.position ? 1 : 0;
        if (on_board[s] != expected) {
            why << "stone " << s << " (bag index " << i << ", position " << bag.position
                << ") is on the board " << on_board[s] << " times";
            return why.str();
        }
    }
    if (stones != bag.position) {
        why << stones << " stones on the board at position " << bag.position;
        return why.str();
    }
    const MoveHistory& h = game.history;
    if (h.count != bag.position - OPENING_STONES) {
        why << "history count " << h.count << " at position " << bag.position;
        return why.str();
    }
    // The score as the rules add it up: each sum held within 16 bits.
    int score = 0;
    int quads = 0;
    for (int i = 0; i < h.count; ++i) {
        // The sum is held at every step, not just at the end. A score at SCORE_LIMIT that gains 10
        // stays there, and a following loss of 10 gives SCORE_LIMIT - 10; clamping only the total
        // would give SCORE_LIMIT.
        score = std::clamp(score + h.points[i], -SCORE_LIMIT - 1, SCORE_LIMIT);
        if (points_are_quad(h.points[i])) ++quads;
    }
    if (score != game.score) {
        why << "score " << game.score << " but the history sums to " << score;
        return why.str();
    }
    if (quads != game.quad_count) {
        why << "4-way count " << game.quad_count << " but the history holds " << quads;
        return why.str();
    }
    if (bag_left() != STONE_COUNT - OPENING_STONES - h.count) {
        why << "bag_left " << bag_left() << " with " << h.count << " placements";
        return why.str();
    }
    return {};
}

// Flags must be exactly 0 or 1, and a game no longer in play must be marked disqualified by the
// time the next command is awaited. With nothing written to the stream, the result is the empty
// string that means no problem.
std::string problem_in_play_state() {
    std::ostringstream why;
    const PlayState& p = play_state;
    if (p.view_mode != VIEW_BOARD && p.view_mode != VIEW_SCORES && p.view_mode != VIEW_BAG)
        why << "view_mode " << p.view_mode;
    else if ((p.in_play != 0 && p.in_play != 1) || (p.disqualified != 0 && p.disqualified != 1) ||
             (p.took_back != 0 && p.took_back != 1))
        why << "flags in_play " << p.in_play << " disqualified " << p.disqualified << " took_back "
            << p.took_back;
    else if (p.in_play == 0 && p.disqualified == 0)
        why << "an ended game that is not disqualified";
    return why.str();
}

std::string problem_in_toolkit() {
    std::ostringstream why;
    if (dos::mouse_visibility_level() != -1) {
        why << "pointer level " << dos::mouse_visibility_level() << " between commands";
        return why.str();
    }
    if (window_is_open() != 0 || dialog_window.saved_background) return "the dialog window is open";
    const CommandInput& in = command_input;
    // The bar must sit in slot 0 and the pull-downs in slots 1 to 3, because the loops below
    // address them by these numbers.
    if (menu_table.menu_count != 4 || in.menu_bar != 0 || in.menu_help != 1 || in.menu_game != 2 ||
        in.menu_options != 3) {
        why << menu_table.menu_count << " menus (bar " << in.menu_bar << ")";
        return why.str();
    }
    if (menu_table.slots[0].kind != MENU_BAR || menu_is_open(in.menu_bar) == 0)
        return "the menu bar is not open";
    // One pull-down may stay open while the game waits for a command, but two may not.
    int open = 0;
    for (int m = 1; m <= 3; ++m) {
        if (menu_table.slots[m].kind != MENU_PULLDOWN) return "a pull-down changed kind";
        open += menu_is_open(m);
    }
    for (int m = 4; m < MENU_SLOTS; ++m)
        if (menu_table.slots[m].saved_background) return "a menu past the four holds a saved area";
    if (open > 1) {
        why << open << " pull-downs open";
        return why.str();
    }
    // The slot number is checked before it indexes the button table. Every other slot must be
    // free, so a button a dialog failed to release is reported with its caption.
    const int r = in.return_button;
    if (r < 0 || r >= BUTTON_SLOTS) return "no \"Return to game\" slot";
    for (int s = 0; s < BUTTON_SLOTS; ++s) {
        const ButtonSlot& b = button_table[s];
        if (s == r) continue;
        if (b.flags & BUTTON_IN_USE) {
            why << "button slot " << s << " left in use (\"" << b.caption << "\", flags " << b.flags
                << ")";
            return why.str();
        }
    }
    const ButtonSlot& ret = button_table[r];
    if (!(ret.flags & BUTTON_IN_USE) || (ret.flags & BUTTON_OWNED) ||
        std::strcmp(ret.caption, "Return to game") != 0 || ret.id != RETURN_BUTTON_ID) {
        why << "the \"Return to game\" slot holds \"" << ret.caption << "\" flags " << ret.flags;
        return why.str();
    }
    // The button must be shown exactly when the view is not the board, so a stale button and a
    // missing one are both caught.
    const bool shown = (ret.flags & BUTTON_SHOWN) != 0;
    if (shown != (play_state.view_mode != VIEW_BOARD)) {
        why << "\"Return to game\" " << (shown ? "shown" : "hidden") << " in view "
            << play_state.view_mode;
        return why.str();
    }
    return {};
}

}  // namespace

// A later group is checked only when the earlier ones hold, so the message names the most basic
// fault.
std::string game_at_rest_problem() {
    std::string why = problem_in_rules();
    if (why.empty()) why = problem_in_play_state();
    if (why.empty()) why = problem_in_toolkit();
    return why;
}

// Counts the entries of /proc/self/fd, or gives -1 where that cannot be opened. With descriptors
// 0, 1 and 2 open, the listing adds its own, four are counted and 3 is returned.
int open_descriptors() {
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    if (d == nullptr) return -1;
    while (const dirent* e = readdir(d)) {
        if (e->d_name[0] != '.') ++n;
    }
    closedir(d);
    return n - 1;  // the listing's own descriptor
}

}  // namespace soak

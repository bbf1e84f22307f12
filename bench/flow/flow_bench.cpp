// The real time of the whole program under the headless backend, where pauses
// take no time: from start to the first wait for input (the program's own
// work: no exec, no dynamic linking, no SDL; bench/sdl/window_bench.sh times
// the launch of the real process), and one whole game from start, through
// every placement, to the end of the program: once with the file writes'
// syncs to the disk left out, so the figure is the game's own work, and once
// with them, as the game runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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
#include "screens/layout.h"
#include "screens/screens.h"

namespace {

const char* const clock_line = "clock 1996-03-05 12:00:00\n";

// A directory with a stone set, as the game finds it at start.
class GameDirectory {
public:
    GameDirectory() {
        char pattern[] = "/tmp/varlo-flow-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        dir_ = pattern;
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
        std::ofstream set("lucky.set", std::ios::binary);
        for (int k = 0; k < 36; ++k) {
            const unsigned char head[4] = {43, 0, 48, 0};
            set.write(reinterpret_cast<const char*>(head), 4);
            for (int row = 0; row < 49; ++row) {
                for (int plane = 3; plane >= 0; --plane) {
                    const bool on = (((1 + k % 15) >> plane) & 1) != 0;
                    const char bytes[6] = {char(on ? 0xFF : 0), char(on ? 0xFF : 0),
                                           char(on ? 0xFF : 0), char(on ? 0xFF : 0),
                                           char(on ? 0xFF : 0), char(on ? 0xF0 : 0)};
                    set.write(bytes, 6);
                }
            }
            set.write("\0\0", 2);
        }
    }
    ~GameDirectory() {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_, old_;
};

// The program's text lines go to /dev/null so they do not mix with the report.
template <typename F>
auto quietly(F f) {
    std::fflush(stdout);
    const int saved_out = dup(1);
    const int null_out = open("/dev/null", O_WRONLY);
    dup2(null_out, 1);
    const auto result = f();
    std::fflush(stdout);
    dup2(saved_out, 1);
    close(null_out);
    close(saved_out);
    return result;
}

// Back to a freshly started process, then the program with this script.
int run_once(const std::string& script) {
    headless::start_text(script);
    bgi::reset_for_tests();
    gui_reset_for_tests();
    game = GameState{};
    play_state = PlayState{};
    game_loop = GameLoop{};
    command_input = CommandInput{};
    stone_set = StoneSet{};
    return quietly([] { return dos::run_program(dos::program_main); });
}

void BM_StartToFirstWait(benchmark::State& state) {
    const GameDirectory dir;
    // The close is seen at the first poll: the about box's wait.
    const std::string script = std::string(clock_line) + "close\n";
    for (auto _ : state) {
        std::filesystem::remove("savegame.dat");
        if (run_once(script) != 0) state.SkipWithError("the program did not end with status 0");
    }
}
BENCHMARK(BM_StartToFirstWait)->Unit(benchmark::kMillisecond);

// The clicks of one whole game for the clock above: the first legal cell of
// every next stone, row by row, found by the rules on a dry run.
std::string whole_game_script(int& placed) {
    headless::start_text(clock_line);
    bgi::reset_for_tests();
    gui_reset_for_tests();
    game = GameState{};
    quietly(gui_start);
    stoneset_pick_initial();
    dos::srand(static_cast<unsigned>(dos::time()));
    bag_shuffle();
    begin_game();
    const auto click = [](ScreenPoint p) {
        return "click " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
    };
    std::ostringstream script;
    script << clock_line << click(QUIET_POINT);
    placed = 0;
    while (bag_next() != NO_STONE && any_legal_move()) {
        bool done = false;
        for (int row = 0; row < BOARD_ROWS && !done; ++row) {
            for (int column = 0; column < BOARD_COLUMNS && !done; ++column) {
                if (cell_check(column, row) != PLACE_OK) continue;
                make_placement(column, row);
                script << click(cell_point(column, row));
                done = true;
                ++placed;
            }
        }
    }
    bgi::closegraph();
    // The end: the game-over dialog's button, the name (if the result gets
    // in), then Quit.
    script << click(GAME_OVER_BUTTON) << "move " << POINTER_REST.x << " " << POINTER_REST.y
           << "\nkey 13\nkey 27\n"
           << click(FIRST_ANSWER);
    return script.str();
}

// The writes without their syncs: flushed to the system, never waited for on
// the disk.
int flush_only(std::FILE* f) {
    return std::fflush(f) == 0 ? 0 : -1;
}
int no_directory_sync(const char*) {
    return 0;
}

void whole_game(benchmark::State& state, bool sync) {
    dos::FileOps& ops = dos::file_ops();
    if (!sync) {
        ops.flush = flush_only;
        ops.sync_dir = no_directory_sync;
    }
    const GameDirectory dir;
    int placed = 0;
    const std::string script = whole_game_script(placed);
    for (auto _ : state) {
        std::filesystem::remove("savegame.dat");
        std::filesystem::remove("hiscore.dat");
        if (run_once(script) != 0) state.SkipWithError("the game did not end with status 0");
        // Every click placed its stone and the game ended.
        if (game.history.count != placed || play_state.in_play != 0) {
            state.SkipWithError("the scripted game went another way");
        }
    }
    state.counters["placements"] = placed;
    ops = dos::default_file_ops();
}

void BM_WholeGame(benchmark::State& state) {
    whole_game(state, false);
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

void BM_WholeGameWithDiskSyncs(benchmark::State& state) {
    whole_game(state, true);
}
BENCHMARK(BM_WholeGameWithDiskSyncs)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

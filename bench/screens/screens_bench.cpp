// Benchmarks of the board screen: a full redraw with 72 stones on the board,
// the largest dialog window opened and closed over it, and the hints of a
// crowded board, each beside a plain memory copy of the bytes that it puts on
// the screen.
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>
#include <vector>

#include "game/game.h"
#include "gui/gui.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

namespace {

constexpr std::size_t PLAY_AREA_BYTES = 640 * 456;
constexpr std::size_t PICTURE_AREA = 44 * 49;

void start_screen() {
    headless::start_text("");
    headless::start_graphics();
    for (int k = 0; k < STONE_PICTURES; ++k) {
        bgi::setfillstyle(bgi::SOLID_FILL, 1 + k % 15);
        bgi::bar(0, 0, 43, 48);
        bgi::setcolor(bgi::WHITE);
        bgi::rectangle(0, 0, 43, 48);
        bgi::getimage(0, 0, 43, 48, stone_set.pictures[k]);
    }
    settings = Settings{0, 0};
    game = GameState{};
    for (int i = 0; i < STONE_COUNT; ++i) game.bag.stones[i] = static_cast<StoneId>(i);
}

// All 72 stones on the board, rows 0..5 full; the bag is empty.
void full_board() {
    start_screen();
    board_clear();
    for (int i = 0; i < STONE_COUNT; ++i) game.board[i / 12][i % 12] = static_cast<StoneId>(i);
    game.bag.position = STONE_COUNT;
    game.score = 1234;
    game.quad_count = 6;
}

// The baselines: a plain copy of `bytes` bytes from one buffer to another.
void copy_bytes(benchmark::State& state, std::size_t bytes) {
    std::vector<std::uint8_t> from(bytes + 1, 3), to(bytes + 1);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void BM_RedrawFullBoard(benchmark::State& state) {
    full_board();
    for (auto _ : state) {
        redraw_game();
        benchmark::DoNotOptimize(bgi::screen_pixels());
    }
}
BENCHMARK(BM_RedrawFullBoard);

// The bytes redraw_game writes at the least: the play area once and the 72
// pictures once more.
void BM_RedrawBaselineMemcpy(benchmark::State& state) {
    copy_bytes(state, PLAY_AREA_BYTES + STONE_COUNT * PICTURE_AREA);
}
BENCHMARK(BM_RedrawBaselineMemcpy);

// The largest dialog window (the help viewer's, 441 x 271 pixels) opened
// over the full board with a line of text, then closed again: the area under
// it is saved, the panel drawn and the area put back.
void BM_DialogOpenClose(benchmark::State& state) {
    full_board();
    redraw_game();
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    for (auto _ : state) {
        window_open(80, 150, 440, 270);
        window_print("Place the stones next to their", 0, 0);
        window_close();
        benchmark::DoNotOptimize(bgi::screen_pixels());
    }
}
BENCHMARK(BM_DialogOpenClose);

// The bytes it writes at the least: the saved area's record, then the panel
// and the area put back, 441 x 271 pixels each.
void BM_DialogBaselineMemcpy(benchmark::State& state) {
    copy_bytes(state, bgi::imagesize(0, 0, 440, 270) + 2 * 441 * 271);
}
BENCHMARK(BM_DialogBaselineMemcpy);

int legal_cells() {
    int legal = 0;
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            legal += cell_check(column, row) == PLACE_OK;
    }
    return legal;
}

// Brings up, from the rest of the bag, the stone with the most legal cells.
void best_next_stone() {
    const int p = game.bag.position;
    int best = p, most = -1;
    for (int j = p; j < STONE_COUNT; ++j) {
        std::swap(game.bag.stones[p], game.bag.stones[j]);
        const int legal = legal_cells();
        std::swap(game.bag.stones[p], game.bag.stones[j]);
        if (legal > most) {
            most = legal;
            best = j;
        }
    }
    std::swap(game.bag.stones[p], game.bag.stones[best]);
}

// A crowded board: from a shuffled bag, 50 stones placed one after another,
// each time the stone that fits most places going first.
int crowded_board() {
    start_screen();
    dos::srand(5);
    bag_shuffle();
    lay_out_game();
    while (game.bag.position < 50) {
        best_next_stone();
        int placed = 0;
        for (int row = 0; row < BOARD_ROWS && !placed; ++row) {
            for (int column = 0; column < BOARD_COLUMNS && !placed; ++column) {
                if (cell_check(column, row) == PLACE_OK) {
                    place_stone(column, row);
                    placed = 1;
                }
            }
        }
        if (!placed) break;
    }
    best_next_stone();
    return legal_cells();
}

void BM_HintsCrowdedBoard(benchmark::State& state) {
    const int legal = crowded_board();
    for (auto _ : state) {
        show_hints(1);
        benchmark::DoNotOptimize(bgi::screen_pixels());
    }
    state.counters["stones"] = game.bag.position;
    state.counters["legal_cells"] = legal;
}
BENCHMARK(BM_HintsCrowdedBoard);

// The same legal cells' pictures copied once and their hatching (half of
// their pixels) once more.
void BM_HintsBaselineMemcpy(benchmark::State& state) {
    const int legal = crowded_board();
    copy_bytes(state, static_cast<std::size_t>(legal) * PICTURE_AREA * 3 / 2);
    state.counters["legal_cells"] = legal;
}
BENCHMARK(BM_HintsBaselineMemcpy);

}  // namespace

BENCHMARK_MAIN();

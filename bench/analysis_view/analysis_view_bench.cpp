// Opening the analysis view, verdict included, against one display frame
// (16.7 ms at 60 Hz), with the deal's par and the person-like player's game
// known, as the idle wait leaves them: after a game's end, whose verdict the
// idle wait has worked out too, and during play, when the verdict of the
// position is worked out as the view opens. Each case opens the view on the
// positions of 200 deals (1000 to 1199) and tells the median, the 99th
// percentile and the slowest opening; the view is closed again by Esc, which
// the figure includes (putting the window's area back). And the slices the
// idle wait works the par out in, each of which a click may have to wait for.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "analysis/analysis.h"
#include "flow/flow.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/headless/headless.h"
#include "screens/screens.h"

namespace {

constexpr unsigned FIRST_DEAL = 1000;
constexpr unsigned DEALS = 200;

// A greedy player's game of the deal, stones_back stones before it stuck
// (0: its end, where it stuck, or a full board).
GameState greedy_position(unsigned deal, int stones_back) {
    const DealOrder order = bag_order_of_deal(deal);
    const Play greedy = greedy_play(order);
    GameState state = opening_position(order);
    Line line = greedy.line;
    line.count = static_cast<std::int16_t>(std::max(0, line.count - stones_back));
    play_line(state, line);
    return state;
}

// The analysis of each deal as the idle wait leaves it: its par and the
// person-like player's game known. Worked out once for every case.
const DealAnalysis& prepared(unsigned deal) {
    static std::vector<DealAnalysis> all = [] {
        std::vector<DealAnalysis> out;
        for (unsigned d = FIRST_DEAL; d < FIRST_DEAL + DEALS; ++d) {
            analysis_start(bag_order_of_deal(d));
            analysis_par();
            analysis_person_like();
            out.push_back(deal_analysis);
        }
        return out;
    }();
    return all[deal - FIRST_DEAL];
}

// The median, the 99th percentile and the slowest of times in milliseconds.
void report_times(benchmark::State& state, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[ms.size() * 99 / 100];
    state.counters["max_ms"] = ms.back();
}

void start_screen() {
    static bool started = false;
    if (started) return;
    headless::start_text("");
    gui_reset_for_tests();
    headless::start_graphics();
    settings.sound_on = 0;
    started = true;
}

// Opens and closes the view on each position (ended: after the game's end,
// the verdict already worked out; else in play), and tells the times.
void open_on(benchmark::State& state, int stones_back, bool ended) {
    start_screen();
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (unsigned deal = FIRST_DEAL; deal < FIRST_DEAL + DEALS; ++deal) {
            state.PauseTiming();
            game = greedy_position(deal, stones_back);
            deal_analysis = prepared(deal);
            if (ended) {
                analysis_verdict(game);
            } else {
                deal_analysis.verdict_known = false;  // asked of this position for the first time
            }
            play_state = PlayState{VIEW_BOARD, static_cast<std::int16_t>(ended ? 0 : 1), 1, 0};
            redraw_game();
            headless::start_text("idle\nkey 27\n");
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            run_command(CMD_ANALYSIS, 0, 0);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    report_times(state, ms);
    state.counters["over_a_frame"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double t) { return t > 16.7; }));
}

void BM_AfterTheEnd(benchmark::State& state) {
    open_on(state, 0, true);
}
void BM_InPlay(benchmark::State& state) {
    open_on(state, static_cast<int>(state.range(0)), false);
}

// The slices the idle wait works the par out in, 2,000 positions a look: a
// click that comes during one waits for its end. For 20 deals, each slice
// timed, and the whole par's slices counted.
void BM_IdleSlices(benchmark::State& state) {
    std::vector<double> ms;
    double slices = 0;
    for (auto _ : state) {
        for (unsigned deal = FIRST_DEAL; deal < FIRST_DEAL + 20; ++deal) {
            analysis_start(bag_order_of_deal(deal));
            for (bool done = false; !done;) {
                const auto t0 = std::chrono::steady_clock::now();
                done = !analysis_idle_work();
                const auto t1 = std::chrono::steady_clock::now();
                ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                ++slices;
            }
        }
    }
    report_times(state, ms);
    state.counters["slices_a_deal"] = slices / 20;
}

// The idle wait's first look after a game's end: its verdict for the title,
// the game walked back until it could still be won. For each deal, the end
// of a greedy player's game.
void BM_VerdictAtTheEnd(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        for (unsigned deal = FIRST_DEAL; deal < FIRST_DEAL + DEALS; ++deal) {
            state.PauseTiming();
            const GameState end = greedy_position(deal, 0);
            deal_analysis = prepared(deal);
            state.ResumeTiming();
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(analysis_verdict(end).winnable_until);
            const auto t1 = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    report_times(state, ms);
}

BENCHMARK(BM_IdleSlices)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerdictAtTheEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AfterTheEnd)->Iterations(1)->Unit(benchmark::kMillisecond);
// Stones before the greedy game stuck: 1 and 3 (often lost already, so the
// game is walked back), 10 and 20 (mostly still winnable).
BENCHMARK(BM_InPlay)->Arg(1)->Arg(3)->Arg(10)->Arg(20)->Iterations(1)->Unit(
    benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

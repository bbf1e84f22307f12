// The analysis of a deal, measured: whether the opening can be won, for the
// 10,000 deals 1000 to 10999 (every one settled, the time of each); the same
// for the positions a greedy player reached 3, 10 and 20 stones before it got
// stuck (none may be left unsettled at 1,000,000 positions); where such a
// game slipped, as the game-over view will ask it; the par at its budget,
// with the memory its search holds; and the two players it is measured by.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "analysis/analysis.h"

namespace {

constexpr std::uint32_t FIRST_DEAL = 1000;
constexpr std::uint32_t DEALS = 10'000;

double milliseconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// The value below which the given share of the values lie.
template <class T>
T share(std::vector<T> values, double part) {
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(part * static_cast<double>(values.size() - 1))];
}

// The median, the 99th percentile and the worst of times in milliseconds.
void report_times(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = share(ms, 0.5);
    state.counters["p99_ms"] = share(ms, 0.99);
    state.counters["worst_ms"] = share(ms, 1.0);
}

struct Searches {
    std::vector<double> ms;
    std::vector<std::int32_t> positions;
    int won = 0, lost = 0, unsettled = 0;

    void add(const GameState& position) {
        const auto start = std::chrono::steady_clock::now();
        const Winnability w = winnable(position);
        ms.push_back(milliseconds_since(start));
        positions.push_back(w.positions);
        if (w.verdict == WIN_YES) ++won;
        if (w.verdict == WIN_NO) ++lost;
        if (w.verdict == WIN_UNSETTLED) ++unsettled;
    }

    void report(benchmark::State& state) const {
        state.counters["positions_asked"] = static_cast<double>(ms.size());
        state.counters["winnable"] = won;
        state.counters["lost"] = lost;
        state.counters["unsettled"] = unsettled;
        report_times(state, ms);
        state.counters["median_positions"] = share(positions, 0.5);
        state.counters["p99_positions"] = share(positions, 0.99);
        state.counters["worst_positions"] = share(positions, 1.0);
    }
};

void BM_WinnableFromTheOpening(benchmark::State& state) {
    std::vector<DealOrder> orders;
    for (std::uint32_t deal = FIRST_DEAL; deal < FIRST_DEAL + DEALS; ++deal) {
        orders.push_back(bag_order_of_deal(deal));
    }
    Searches searches;
    for (auto _ : state) {
        for (const DealOrder& order : orders) searches.add(opening_position(order));
    }
    searches.report(state);
}
BENCHMARK(BM_WinnableFromTheOpening)->Iterations(1)->Unit(benchmark::kMillisecond);

// The end of every game the greedy player loses on the 10,000 deals.
const std::vector<GameState>& greedy_losses() {
    static const std::vector<GameState> all = [] {
        std::vector<GameState> ends;
        for (std::uint32_t deal = FIRST_DEAL; deal < FIRST_DEAL + DEALS; ++deal) {
            const DealOrder order = bag_order_of_deal(deal);
            const Play play = greedy_play(order);
            GameState end = opening_position(order);
            play_line(end, play.line);
            if (end.bag.position < STONE_COUNT) ends.push_back(end);
        }
        return ends;
    }();
    return all;
}

// Arg: how many stones before the greedy player got stuck.
void BM_WinnableBeforeTheGreedyPlayerSticks(benchmark::State& state) {
    const int back = static_cast<int>(state.range(0));
    Searches searches;
    for (auto _ : state) {
        for (const GameState& end : greedy_losses()) {
            if (end.bag.position - back >= OPENING_STONES) {
                searches.add(position_with(end, end.bag.position - back));
            }
        }
    }
    searches.report(state);
    state.counters["greedy_lost_of_10000"] = static_cast<double>(greedy_losses().size());
}
BENCHMARK(BM_WinnableBeforeTheGreedyPlayerSticks)
    ->Arg(3)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The walk back of a lost game to the last stone it could be won until, for
// the first 1,000 games the greedy player loses.
void BM_WhereALostGameSlipped(benchmark::State& state) {
    std::vector<double> ms;
    std::vector<int> back;
    int unsettled = 0;
    for (auto _ : state) {
        const auto& ends = greedy_losses();
        for (std::size_t i = 0; i < std::min<std::size_t>(ends.size(), 1000); ++i) {
            const auto start = std::chrono::steady_clock::now();
            const GameVerdict v = game_verdict(ends[i]);
            ms.push_back(milliseconds_since(start));
            back.push_back(v.placed - v.winnable_until);
            if (!v.settled) ++unsettled;
        }
    }
    state.counters["games"] = static_cast<double>(ms.size());
    state.counters["unsettled"] = unsettled;
    report_times(state, ms);
    state.counters["median_stones_back"] = share(back, 0.5);
    state.counters["worst_stones_back"] = share(back, 1.0);
}
BENCHMARK(BM_WhereALostGameSlipped)->Iterations(1)->Unit(benchmark::kMillisecond);

std::size_t heap_of(const ParSearch& s) {
    std::size_t bytes =
        (s.parents.capacity() + s.expanded.capacity()) * sizeof(GameState) +
        (s.candidates.capacity() + s.children.capacity()) * sizeof(ParSearch::Candidate) +
        s.steps.capacity() * sizeof(std::vector<ParSearch::Step>);
    for (const auto& depth : s.steps) bytes += depth.capacity() * sizeof(ParSearch::Step);
    return bytes;
}

// A par at its budget, deal after deal of 1000 to 1019. The memory is what
// the search holds at its largest (looked at every 1,000 positions), beside
// the search's own struct.
void BM_Par(benchmark::State& state) {
    std::vector<DealOrder> orders;
    for (std::uint32_t deal = FIRST_DEAL; deal < FIRST_DEAL + 20; ++deal) {
        orders.push_back(bag_order_of_deal(deal));
    }
    std::size_t i = 0;
    std::int64_t positions = 0;
    for (auto _ : state) {
        const Par p = par(orders[i++ % orders.size()]);
        positions += p.positions;
        benchmark::DoNotOptimize(p.score);
    }
    std::size_t peak = 0;
    for (const DealOrder& order : orders) {
        ParSearch search;
        par_begin(search, order);
        Par p;
        while (!par_step(search, 1000, p)) peak = std::max(peak, heap_of(search));
    }
    state.counters["positions"] = static_cast<double>(positions) / state.iterations();
    state.counters["peak_MB"] = static_cast<double>(peak + sizeof(ParSearch)) / (1 << 20);
}
BENCHMARK(BM_Par)->Iterations(40)->Unit(benchmark::kMillisecond);

// True when a 4-way of the line earned less than its full bonus: the score
// met its 16-bit limit.
bool capped(const Line& line) {
    int quads = 0;
    for (int i = 0; i < line.count; ++i) {
        const Placement& p = line.moves[i];
        if (!p.quad) continue;
        if (quads >= 12 || p.bonus < (10 << quads)) return true;
        ++quads;
    }
    return false;
}

// Arg 0: the par; 1: the person-like player; 2: the greedy player. The mean
// and median scores over deals 1000 to 1199, the games whose score met the
// 16-bit limit, the 4-ways, and each game's time.
void BM_Scores(benchmark::State& state) {
    const int who = static_cast<int>(state.range(0));
    std::vector<int> scores, quads;
    std::vector<double> ms;
    int at_the_limit = 0;
    for (auto _ : state) {
        for (std::uint32_t deal = FIRST_DEAL; deal < FIRST_DEAL + 200; ++deal) {
            const DealOrder order = bag_order_of_deal(deal);
            const auto start = std::chrono::steady_clock::now();
            Play play;
            if (who == 0) {
                const Par p = par(order);
                play = Play{p.score, p.line};
            } else {
                play = who == 1 ? person_like_play(order) : greedy_play(order);
            }
            ms.push_back(milliseconds_since(start));
            scores.push_back(play.score);
            quads.push_back(static_cast<int>(
                std::count_if(play.line.moves.begin(), play.line.moves.begin() + play.line.count,
                              [](const Placement& p) { return p.quad; })));
            if (capped(play.line)) ++at_the_limit;
        }
    }
    double sum = 0;
    for (int s : scores) sum += s;
    state.counters["mean_score"] = sum / static_cast<double>(scores.size());
    state.counters["median_score"] = share(scores, 0.5);
    state.counters["median_4ways"] = share(quads, 0.5);
    state.counters["at_the_limit"] = at_the_limit;
    state.counters["median_ms"] = share(ms, 0.5);
}
BENCHMARK(BM_Scores)->Arg(0)->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// The frame path per scale, in memory: what a present costs us before the
// window's pixels go to the display. A whole changed screen at 1x to 4x, a
// frame where only the pointer moved, and one where nothing changed; beside
// them a memcpy of as many window pixels as the whole frame writes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/present/frame.h"

namespace {

constexpr int W = bgi::SCREEN_WIDTH, H = bgi::SCREEN_HEIGHT;

struct Setup {
    std::vector<std::uint8_t> screen = std::vector<std::uint8_t>(W * H);
    std::vector<std::uint32_t> window;
    present::Frame frame;
    present::FrameTarget target{};
    explicit Setup(int k) : Setup(W * k, H * k, {0, 0, W * k, H * k}) {}
    // A fullscreen desktop of w x h with the picture at `picture`.
    Setup(int w, int h, present::Rect picture) : window(static_cast<std::size_t>(w * h)) {
        for (int i = 0; i < W * H; ++i)
            screen[static_cast<std::size_t>(i)] = (i / 7 + i / 3000) % 16;
        target = present::FrameTarget{window.data(), w, w, h, picture};
        present::frame_update(frame, screen.data(), bgi::palette_rgb(),
                              present::PointerSpot{true, 100, 100}, target);
    }
};

// The window of the arguments: a whole factor k, or a fullscreen desktop
// of w x h with the picture filled, 4:3 and as high as the desktop.
Setup setup_for(const benchmark::State& state) {
    if (state.range(0) <= 8) return Setup(static_cast<int>(state.range(0)));
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int pw = h * W / H;
    return Setup(w, h, {(w - pw) / 2, 0, pw, h});
}

void BM_FrameWholeChange(benchmark::State& state) {
    Setup s = setup_for(state);
    for (auto _ : state) {
        // Every pixel of the screen changes (not timed).
        state.PauseTiming();
        for (auto& p : s.screen) p = static_cast<std::uint8_t>((p + 1) & 15);
        state.ResumeTiming();
        benchmark::DoNotOptimize(present::frame_update(s.frame, s.screen.data(), bgi::palette_rgb(),
                                                       present::PointerSpot{true, 100, 100},
                                                       s.target));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(s.window.size() * 4));
}
// 1x to 4x, and filled on 1366 x 768 and 1920 x 1080 desktops (1024 x 768
// and 1440 x 1080).
BENCHMARK(BM_FrameWholeChange)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWholeChange)
    ->Name("BM_FrameFillWholeChange")
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

void BM_FramePointerMoved(benchmark::State& state) {
    Setup s = setup_for(state);
    int x = 100;
    for (auto _ : state) {
        x = x == 100 ? 300 : 100;
        benchmark::DoNotOptimize(present::frame_update(s.frame, s.screen.data(), bgi::palette_rgb(),
                                                       present::PointerSpot{true, x, 200},
                                                       s.target));
    }
}
BENCHMARK(BM_FramePointerMoved)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePointerMoved)
    ->Name("BM_FrameFillPointerMoved")
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// What finding no change costs: the comparison of the whole screen.
void BM_FrameNothingChanged(benchmark::State& state) {
    Setup s(2);
    for (auto _ : state) {
        benchmark::DoNotOptimize(present::frame_update(s.frame, s.screen.data(), bgi::palette_rgb(),
                                                       present::PointerSpot{true, 100, 100},
                                                       s.target));
    }
}
BENCHMARK(BM_FrameNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_MemcpyWindow(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::size_t bytes = static_cast<std::size_t>(W * k * H * k) * 4;
    std::vector<std::uint8_t> from(bytes, 1), to(bytes + 4096);
    for (auto _ : state) {
        std::memcpy(to.data() + 1024, from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_MemcpyWindow)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// What the window costs: presenting one changed frame (screen conversion,
// texture upload, scaled copy), the conversion alone, and how closely a pause
// keeps its length. Needs a display; run it under Xvfb (bench/sdl/idle_cpu.sh
// does, with the software renderer).
#include <benchmark/benchmark.h>

#include <time.h>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "platform/sdl/window.h"

namespace {

std::int64_t now_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1000000000 + ts.tv_nsec;
}

void draw_something() {
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(0, 0, 639, 21);
    for (int c = 1; c < 16; ++c) {
        bgi::setcolor(c);
        bgi::line(10, 30, 10 + c * 40, 470);
    }
}

void BM_PresentFrame(benchmark::State& state) {
    int colour = 0;
    for (auto _ : state) {
        // One pixel changes, so the whole frame is presented.
        bgi::putpixel(639, 479, colour++ & 15);
        sdl::present();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PresentFrame)->Unit(benchmark::kMicrosecond);

void BM_ScreenToXrgb(benchmark::State& state) {
    std::vector<std::uint32_t> out(bgi::SCREEN_WIDTH * bgi::SCREEN_HEIGHT);
    for (auto _ : state) {
        bgi::screen_to_xrgb8888(out.data(), bgi::SCREEN_WIDTH);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ScreenToXrgb)->Unit(benchmark::kMicrosecond);

void BM_Pause(benchmark::State& state) {
    const unsigned ms = static_cast<unsigned>(state.range(0));
    double worst = 0, total = 0;
    for (auto _ : state) {
        const std::int64_t t0 = now_ns();
        backend::pause_ms(ms);
        const double late = (now_ns() - t0) / 1e6 - ms;
        total += late;
        if (late > worst) worst = late;
    }
    state.counters["late_ms_mean"] = total / state.iterations();
    state.counters["late_ms_worst"] = worst;
}
BENCHMARK(BM_Pause)->Arg(5)->Arg(50)->Iterations(40)->Unit(benchmark::kMillisecond);

// The program's own command line: the backend's main keeps it to itself.
std::vector<std::string> command_line() {
    std::vector<std::string> args;
    if (std::FILE* f = std::fopen("/proc/self/cmdline", "rb")) {
        std::string arg;
        for (int c; (c = std::fgetc(f)) != EOF;) {
            if (c == 0) {
                args.push_back(arg);
                arg.clear();
            } else {
                arg += static_cast<char>(c);
            }
        }
        std::fclose(f);
    }
    if (args.empty()) args.push_back("sdl_present_bench");
    return args;
}

}  // namespace

int dos::program_main() {
    bgi::registerbgidriver(bgi::egavga_driver);
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        dos::puts("sdl_present_bench: no display to present on; run it under Xvfb.");
        return 0;
    }
    bgi::initgraph(&driver, &mode, "");
    draw_something();
    sdl::present();

    std::vector<std::string> args = command_line();
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bgi::closegraph();
    return 0;
}

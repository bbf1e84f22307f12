// What the window costs: one present of a whole changed screen and of a frame
// where only the pointer moved, through the window's own pixels as the game
// does it; beside them the way frames went before, through an SDL renderer
// (the software one, and SDL's default, which is OpenGL and, without a GPU,
// Mesa's llvmpipe): the whole screen converted, uploaded, scaled and
// presented. CPU is the whole process's, so a rasteriser's threads count.
// Also how closely a pause keeps its length. Needs a display; run it under
// Xvfb (bench/sdl/window_bench.sh does).
#include <SDL.h>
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
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_state.h"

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

// Every pixel of the screen changes: a full-screen bar in another colour.
void change_everything(int& colour) {
    colour = colour % 15 + 1;
    bgi::setfillstyle(bgi::SOLID_FILL, colour);
    bgi::bar(0, 0, 639, 479);
}

void BM_PresentWholeChange(benchmark::State& state) {
    int colour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        change_everything(colour);
        state.ResumeTiming();
        sdl::present();
    }
    present::present_all_again(sdl::state.gate);
}
BENCHMARK(BM_PresentWholeChange)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_PresentPointerMoved(benchmark::State& state) {
    sdl::present();
    for (auto _ : state) {
        sdl::state.pointer_x = sdl::state.pointer_x == 100 ? 300 : 100;
        sdl::state.pointer_y = 200;
        sdl::present();
    }
}
BENCHMARK(BM_PresentPointerMoved)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Before the renderers' windows: their frames keep the X server busy for a
// while after them.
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

// The earlier way, in a window of its own at 2x: the screen converted into a
// streaming texture, the output cleared, the texture stretched over it by
// SDL, presented.
void renderer_frames(benchmark::State& state, Uint32 flags) {
    SDL_Window* window = SDL_CreateWindow("renderer comparison", 0, 0, 1280, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, flags) : nullptr;
    SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                                        SDL_TEXTUREACCESS_STREAMING, 640, 480)
                                    : nullptr;
    if (texture == nullptr) {
        state.SkipWithError(SDL_GetError());
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        state.SetLabel(info.name);
        int colour = 0;
        for (auto _ : state) {
            state.PauseTiming();
            change_everything(colour);
            state.ResumeTiming();
            void* pixels = nullptr;
            int pitch = 0;
            if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
                bgi::screen_to_xrgb8888(static_cast<std::uint32_t*>(pixels), pitch / 4);
                SDL_UnlockTexture(texture);
            }
            const SDL_Rect dst{0, 0, 1280, 960};
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, &dst);
            SDL_RenderPresent(renderer);
        }
    }
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

void BM_RendererFrameSoftware(benchmark::State& state) {
    renderer_frames(state, SDL_RENDERER_SOFTWARE);
}
BENCHMARK(BM_RendererFrameSoftware)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_RendererFrameDefault(benchmark::State& state) {
    renderer_frames(state, 0);
}
BENCHMARK(BM_RendererFrameDefault)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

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
    // The pointer shown, as while the game waits for a click.
    dos::MouseRegs regs{0, 0, 0, 0};
    dos::mouse_interrupt(regs);
    regs = dos::MouseRegs{1, 0, 0, 0};
    dos::mouse_interrupt(regs);
    draw_something();
    sdl::present();
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl::state.window, &w, &h);
    std::printf("the game's window: %d x %d, %d x scale\n", w, h, sdl::letterbox(w, h).w / 640);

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

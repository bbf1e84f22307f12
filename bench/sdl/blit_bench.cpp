// Our putimage beside SDL's own blit of the same picture: a 44 x 49 stone
// picture drawn at a board cell that is not byte aligned, and cut at the
// screen's left edge. SDL's side is an 8-bit surface of the same pixels
// blitted onto an 8-bit 640 x 480 surface, the same work in the same layout
// of memory as our screen (one palette index a byte).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

constexpr int PW = 44, PH = 49;

std::uint8_t picture_pixel(int x, int y) {
    return static_cast<std::uint8_t>((x * 3 + y) % 16);
}

std::vector<std::uint8_t> stone_picture() {
    headless::start_graphics();
    for (int y = 0; y < PH; ++y) {
        for (int x = 0; x < PW; ++x) bgi::putpixel(x, y, picture_pixel(x, y));
    }
    std::vector<std::uint8_t> rec(bgi::imagesize(0, 0, PW - 1, PH - 1));
    bgi::getimage(0, 0, PW - 1, PH - 1, rec);
    return rec;
}

void BM_Putimage(benchmark::State& state) {
    const auto rec = stone_picture();
    const int x = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bgi::putimage(x, 161, rec, bgi::COPY_PUT);
        benchmark::ClobberMemory();
    }
}

struct Surfaces {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 8, SDL_PIXELFORMAT_INDEX8);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, PW, PH, 8, SDL_PIXELFORMAT_INDEX8);
    Surfaces() {
        if (screen == nullptr || picture == nullptr) return;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
        auto* p = static_cast<std::uint8_t*>(picture->pixels);
        for (int y = 0; y < PH; ++y) {
            for (int x = 0; x < PW; ++x) p[y * picture->pitch + x] = picture_pixel(x, y);
        }
        // The same palette on both, so the blit is a plain copy.
        SDL_SetSurfacePalette(picture, screen->format->palette);
    }
    ~Surfaces() {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(screen);
    }
};

void BM_SdlBlitSurface(benchmark::State& state) {
    Surfaces s;
    if (s.screen == nullptr || s.picture == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const int x = static_cast<int>(state.range(0));
    for (auto _ : state) {
        SDL_Rect to{x, 161, PW, PH};
        SDL_BlitSurface(s.picture, nullptr, s.screen, &to);
        benchmark::ClobberMemory();
    }
}

}  // namespace

// Cell (3, 2) of the board, then the picture 12 columns past the left edge.
BENCHMARK(BM_Putimage)->Arg(11 + 45 * 3)->Arg(-12);
BENCHMARK(BM_SdlBlitSurface)->Arg(11 + 45 * 3)->Arg(-12);

BENCHMARK_MAIN();

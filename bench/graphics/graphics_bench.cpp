// How fast the screen is drawn: a stone picture, a full-screen bar, saving
// and restoring a dialog's area, a line of text and the display conversion,
// each next to a memcpy of as many bytes as the operation writes (the bar, a
// fill, next to a memset).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace {

// The headless backend stands in for the display; it costs nothing here.
void start_graphics() {
    headless::start_graphics();
}

// The baseline: copying `bytes` bytes from one buffer to another. The two
// are kept from sharing their offset within a 4 KB page, which would slow
// the copy down on many processors and flatter the figures beside it.
void BM_Memcpy(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> buffer(2 * bytes + 8192, 7);
    std::uint8_t* from = buffer.data();
    std::uint8_t* to = buffer.data() + bytes + 4096 + 1024;
    for (auto _ : state) {
        std::memcpy(to, from, bytes);
        benchmark::DoNotOptimize(to);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The baseline of a fill: setting `bytes` bytes to one value.
void BM_Memset(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> buffer(bytes + 64, 7);
    int value = 0;
    for (auto _ : state) {
        std::memset(buffer.data() + 32, ++value & 15, bytes);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// For scale: the same bytes copied as 49 rows of 44 into a 640-byte pitch,
// the least any drawing of a 44 x 49 picture on the screen must do.
void BM_MemcpyRows(benchmark::State& state) {
    std::vector<std::uint8_t> from(44 * 49, 7), to(640 * 480 + 4096);
    for (auto _ : state) {
        for (int r = 0; r < 49; ++r)
            std::memcpy(to.data() + 146 + 640 * (161 + r), from.data() + 44 * r, 44);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 44 * 49);
}

constexpr int PICTURE_BYTES = 44 * 49;
constexpr int SCREEN_BYTES = 640 * 480;
constexpr int DIALOG_W = 441, DIALOG_H = 271;
constexpr int XRGB_BYTES = 640 * 480 * 4;

std::vector<std::uint8_t> stone_picture() {
    start_graphics();
    for (int y = 0; y < 49; ++y) {
        for (int x = 0; x < 44; ++x) bgi::putpixel(x, y, (x * 3 + y) % 16);
    }
    std::vector<std::uint8_t> rec(bgi::imagesize(0, 0, 43, 48));
    bgi::getimage(0, 0, 43, 48, rec);
    return rec;
}

void BM_PutimageStone(benchmark::State& state) {
    const auto rec = stone_picture();
    // Cell (3, 2) of the board: not byte aligned, like most cells.
    for (auto _ : state) {
        bgi::putimage(11 + 45 * 3, 61 + 50 * 2, rec, bgi::COPY_PUT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * PICTURE_BYTES);
}

// The same picture with its first 12 columns past the screen's left edge,
// as a picture dragged against the edge is drawn: 32 x 49 pixels written.
void BM_PutimageStoneClipped(benchmark::State& state) {
    const auto rec = stone_picture();
    for (auto _ : state) {
        bgi::putimage(-12, 161, rec, bgi::COPY_PUT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 32 * 49);
}

void BM_BarFullScreen(benchmark::State& state) {
    start_graphics();
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    for (auto _ : state) {
        bgi::bar(0, 0, 639, 479);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * SCREEN_BYTES);
}

// What a dialog window does when it opens and closes: save the area, put it back.
void BM_GetimagePutimageDialog(benchmark::State& state) {
    start_graphics();
    std::vector<std::uint8_t> saved(bgi::imagesize(100, 56, 100 + DIALOG_W - 1, 56 + DIALOG_H - 1));
    for (auto _ : state) {
        bgi::getimage(100, 56, 100 + DIALOG_W - 1, 56 + DIALOG_H - 1, saved);
        bgi::putimage(100, 56, saved, bgi::COPY_PUT);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * (saved.size() + DIALOG_W * DIALOG_H)));
}

constexpr const char* TEXT_LINE = "Place the stones next to their";  // 30 characters

void BM_OuttextSmall6(benchmark::State& state) {
    start_graphics();
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    for (auto _ : state) {
        bgi::outtextxy(20, 200, TEXT_LINE);
        benchmark::ClobberMemory();
    }
    const double chars = static_cast<double>(std::strlen(TEXT_LINE));
    state.counters["chars_per_us"] = benchmark::Counter(
        chars * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["box_bytes"] = bgi::textwidth(TEXT_LINE) * bgi::textheight(TEXT_LINE);
    state.SetBytesProcessed(state.iterations() * bgi::textwidth(TEXT_LINE) *
                            bgi::textheight(TEXT_LINE));
}

void BM_ScreenToXrgb(benchmark::State& state) {
    start_graphics();
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) bgi::putpixel(x, y, (x ^ y) & 15);
    }
    std::vector<std::uint32_t> out(640 * 480);
    for (auto _ : state) {
        bgi::screen_to_xrgb8888(out.data(), 640);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * XRGB_BYTES);
}

}  // namespace

// Registered here so that each operation runs right before its baseline; the
// text's baseline copies as many bytes as the text's box covers.
int main(int argc, char** argv) {
    start_graphics();
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    const int text_box = bgi::textwidth(TEXT_LINE) * bgi::textheight(TEXT_LINE);

    benchmark::RegisterBenchmark("putimage 44x49", BM_PutimageStone);
    benchmark::RegisterBenchmark("memcpy 2156", BM_Memcpy)->Arg(PICTURE_BYTES);
    benchmark::RegisterBenchmark("memcpy 49 rows of 44", BM_MemcpyRows);
    benchmark::RegisterBenchmark("putimage 44x49 cut to 32x49", BM_PutimageStoneClipped);
    benchmark::RegisterBenchmark("memcpy 1568", BM_Memcpy)->Arg(32 * 49);
    benchmark::RegisterBenchmark("bar 640x480", BM_BarFullScreen);
    benchmark::RegisterBenchmark("memset 307200", BM_Memset)->Arg(SCREEN_BYTES);
    benchmark::RegisterBenchmark("getimage+putimage 441x271", BM_GetimagePutimageDialog);
    // getimage writes imagesize (60710) bytes, putimage 441 x 271 pixels
    benchmark::RegisterBenchmark("memcpy 180221", BM_Memcpy)->Arg(60710 + DIALOG_W * DIALOG_H);
    benchmark::RegisterBenchmark("outtextxy small 6, 30 chars", BM_OuttextSmall6);
    benchmark::RegisterBenchmark("memcpy text box", BM_Memcpy)->Arg(text_box);
    benchmark::RegisterBenchmark("screen_to_xrgb8888", BM_ScreenToXrgb);
    benchmark::RegisterBenchmark("memcpy 1228800", BM_Memcpy)->Arg(XRGB_BYTES);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

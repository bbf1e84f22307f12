// A stone-set file on arbitrary bytes: loaded over a set in force, then every
// picture drawn in a cell, at column 12, at column 0 and at points on and off
// the screen, whatever sizes its header claims, without a byte read from
// outside its own 1182-byte record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sanitizer/asan_interface.h>

#include "fuzz_support.h"
#include "platform/graphics.h"
#include "screens/screens.h"

namespace {

// Besides a board cell, column 12 beside the board and column 0: the
// next-stone panel and points that put a picture partly or wholly off the screen.
struct Spot {
    int x, y;
};
constexpr std::array<Spot, 9> spots{{
    {570, 90},
    {-20, -20},
    {620, 455},
    {-43, 0},
    {639, 479},
    {0, -48},
    {640, 0},
    {-30000, 30000},
    {32767, -32768},
}};

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_stoneset: %s\n", what);
    std::abort();
}

const StoneSet& base_set() {
    static const StoneSet set = [] {
        std::vector<std::uint8_t> bytes;
        fuzz::test_set(bytes, 3);
        StoneSet s{};
        for (std::size_t k = 0; k < s.pictures.size(); ++k)
            std::memcpy(s.pictures[k].data(), bytes.data() + k * PICTURE_BYTES, PICTURE_BYTES);
        std::strcpy(s.file_name, "lucky.set");
        return s;
    }();
    return set;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_once();
    fuzz::start_input("");
    // Half the inputs load over the zeros of a fresh program, half over a set.
    const bool over_zeros = size % 2 == 0;
    stone_set = over_zeros ? StoneSet{} : base_set();
    static StoneSet before;
    before = stone_set;

    fuzz::write_file("fuzz.set", data, size);
    if (stoneset_load("fuzz.set") != 0) fail("an existing set file does not load");

    // What it holds is loaded; the rest keeps what it was.
    for (std::size_t k = 0; k < STONE_PICTURES; ++k) {
        const std::size_t start = k * PICTURE_BYTES;
        const std::size_t held =
            size > start ? std::min<std::size_t>(size - start, PICTURE_BYTES) : 0;
        const auto& picture = stone_set.pictures[k];
        if ((held > 0 && !std::equal(picture.begin(), picture.begin() + static_cast<long>(held),
                                     data + start)) ||
            !std::equal(picture.begin() + static_cast<long>(held), picture.end(),
                        before.pictures[k].begin() + static_cast<long>(held)))
            fail("a picture is not what the file holds");
    }
    if (std::strcmp(stone_set.file_name, before.file_name) != 0) fail("the name changed");

    // Drawn through the game's operations with every other record made
    // unreadable, so a byte taken from outside the picture's own record is
    // reported where it is read.
    auto& pictures = stone_set.pictures;
    const auto* first = reinterpret_cast<const char*>(pictures.data());
    const std::size_t all = sizeof pictures;
    for (int k = 0; k < STONE_PICTURES; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * PICTURE_BYTES;
        ASAN_POISON_MEMORY_REGION(first, at);
        ASAN_POISON_MEMORY_REGION(first + at + PICTURE_BYTES, all - at - PICTURE_BYTES);
        stone_draw_cell(k, k % 12, k / 12);
        stone_draw_cell(k, 12, k % 8);
        stone_draw_cell(k, 0, k % 8);
        if (k % 4 == 0)
            for (const Spot& s : spots) stone_draw_at(k, s.x, s.y);
        ASAN_UNPOISON_MEMORY_REGION(first, all);
    }
    static std::array<std::uint8_t, 640 * 480> drawn;  // no allocation per input
    std::memcpy(drawn.data(), bgi::screen_pixels(), drawn.size());

    // A picture index outside the set draws nothing.
    stone_draw_at(-1, 100, 100);
    stone_draw_at(STONE_PICTURES, 100, 100);
    if (std::memcmp(drawn.data(), bgi::screen_pixels(), drawn.size()) != 0)
        fail("a picture outside the set was drawn");
    return 0;
}

// The help text "instruct.sif" on arbitrary bytes: the instructions viewer
// pages forward and back through it and closes. Afterwards the window is shut
// and every pixel of the screen is as before: nothing spilled out of it.
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/program.h"
#include "screens/dialogs.h"
#include "screens/screens.h"

namespace {

// Enter where the pointer rests (on no button) and a click on the hidden
// "< Prev" of the first page: neither does anything. Then forward twice
// (past the end of a two-page text), back once, and Esc. Every page drawn
// costs its text, so the walk is short.
constexpr const char* keys = "key 13\nclick 110 400\nkey 62\nkey 62\nkey 60\nkey 27\n";

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_instructions: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_once();
    fuzz::start_input(keys);
    static const StoneSet set = [] {
        std::vector<std::uint8_t> bytes;
        fuzz::test_set(bytes, 0);
        StoneSet s{};
        for (std::size_t k = 0; k < s.pictures.size(); ++k)
            std::memcpy(s.pictures[k].data(), bytes.data() + k * PICTURE_BYTES, PICTURE_BYTES);
        return s;
    }();
    stone_set = set;
    settings = Settings{1, 0};
    viewer = ViewerState{};

    // Something on the screen under the window, to see it come back.
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(40, 120, 560, 440);
    stone_draw_cell(5, 6, 4);
    static std::array<std::uint8_t, 640 * 480> before;
    std::memcpy(before.data(), bgi::screen_pixels(), before.size());

    fuzz::write_file("instruct.sif", data, size);
    try {
        instructions_viewer();
    } catch (const dos::ProgramEnd&) {
        // The keys ran out with the viewer still waiting: Esc did not close it.
        fail("the viewer outlived its keys");
    }
    if (viewer.line_count < 0 || viewer.line_count > VIEWER_LINES) fail("too many lines kept");
    if (window_is_open()) fail("the window is left open");
    if (std::memcmp(before.data(), bgi::screen_pixels(), before.size()) != 0)
        fail("the screen outside the window changed");
    return 0;
}

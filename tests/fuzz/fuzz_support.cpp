// The fuzz targets' scratch folder, backend and graphics start.
#include "fuzz_support.h"

#include "support/game_folder.h"
#include "support/test_sets.h"

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/gui.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"

namespace fuzz {

// The folder lives until the process ends: a run that ends normally takes it
// with it; one that ends in a finding (an abort) leaves it, with the files of
// the input that found it.
void start_once() {
    static const GameFolder scratch("fuzz", GameFolder::ENTER,
                                    access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp");
}

void start_input(const char* script) {
    headless::start_text(script);
    headless::start_graphics();
    gui_reset_for_tests();
}

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

void test_set(std::vector<std::uint8_t>& bytes, int shift) {
    bytes = striped_set(shift);
}

}  // namespace fuzz

// A program for the window test of the platform's idle work: it waits for
// input with nothing coming, while its idle work (sixty slices of about a
// millisecond each, like a deal's par) runs in the window's wait, and says
// when the last slice is done; the work must not wait for input to come.
#include <chrono>
#include <cstdio>

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace {

constexpr int SLICES = 60;
int slices_done = 0;

bool slice() {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    while (std::chrono::steady_clock::now() < until) {
    }
    return ++slices_done < SLICES;
}

}  // namespace

int dos::program_main() {
    bgi::registerbgidriver(bgi::egavga_driver);
    int driver = bgi::DETECT, mode = 0;
    bgi::detectgraph(&driver, &mode);
    if (driver != bgi::VGA) {
        dos::puts("idle-probe: no display");
        return 0;
    }
    bgi::initgraph(&driver, &mode, "");
    dos::set_idle_work(slice);
    // The program waits for a key, as a game waits for its player.
    while (slices_done < SLICES && !dos::kbhit()) {
    }
    char line[48];
    std::snprintf(line, sizeof line, "idle work: %d slices", slices_done);
    dos::puts(line);
    bgi::closegraph();
    return 0;
}

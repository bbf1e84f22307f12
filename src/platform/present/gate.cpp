// The present gate: what was presented last and when, compared with the
// screen memory's generation count and the pointer driver's state now.
#include "platform/present/gate.h"

#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/program.h"

namespace present {

bool pointer_visible() {
    return dos::mouse_driver_installed() && dos::mouse_visibility_level() == 0;
}

bool close_pending() {
    // Once check_close_request has thrown, close_raised stays set, so pauses made by the close
    // handler run their full length.
    return dos::close_requested() && !dos::program_state.close_raised;
}

bool screen_needs_present(const PresentGate& gate, bool shown, int x, int y) {
    if (!shown) return false;
    if (!gate.presented) return true;
    if (bgi::screen_generation() != gate.generation) return true;
    const bool visible = pointer_visible();
    if (visible != gate.pointer.visible) return true;
    // Movement of a hidden pointer changes no pixel, so position counts only while it shows.
    return visible && (x != gate.pointer.x || y != gate.pointer.y);
}

std::int64_t ns_until_present_due(const PresentGate& gate, std::int64_t now_ns) {
    const std::int64_t since = now_ns - gate.last_ns;
    // With frame_ns 16,666,666 and 10,000,000 ns gone by, 6,666,666 remain.
    return since >= gate.frame_ns ? 0 : gate.frame_ns - since;
}

PresentNow present_begin(PresentGate& gate, int x, int y) {
    // The comparison must come before the gate is updated below; afterwards the generations would
    // match and screen changes would be skipped.
    const PresentNow now{PointerSpot{pointer_visible(), x, y},
                         !gate.presented || bgi::screen_generation() != gate.generation};
    gate.presented = true;
    gate.generation = bgi::screen_generation();
    gate.pointer = now.pointer;
    return now;
}

void present_sent(PresentGate& gate, std::int64_t now_ns) {
    gate.last_ns = now_ns;
}

void present_all_again(PresentGate& gate) {
    // last_ns stays as it is, so even a full redraw waits out the current frame.
    gate.presented = false;
}

}  // namespace present

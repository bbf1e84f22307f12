// When a backend presents: only when the screen memory or the pointer
// changed since the last present, and at most once a display frame. The
// windowed and the browser backends both keep one PresentGate and ask it
// the same questions; each does the presenting itself.
#pragma once

#include <cstdint>

#include "platform/present/frame.h"

namespace present {

struct PresentGate {
    bool presented = false;        // false: the next chance presents everything
    std::uint32_t generation = 0;  // the screen memory's generation as presented
    PointerSpot pointer{false, -1, -1};
    std::int64_t last_ns = -1'000'000'000'000;   // the backend's clock at the last present
    std::int64_t frame_ns = 1'000'000'000 / 60;  // one display frame
};

// The pointer driver shows the arrow now.
bool pointer_visible();

// A close asked for and not yet seen by the program: it ends a pause early.
bool close_pending();

// The screen memory or the pointer (at x, y) is not as last presented.
// shown: the display is open at all.
bool screen_needs_present(const PresentGate& gate, bool shown, int x, int y);

// Nanoseconds until the next present may be made (0: now), so that neither a
// drawing loop that polls nor a pointer moving a thousand times a second can
// flood the display.
std::int64_t ns_until_present_due(const PresentGate& gate, std::int64_t now_ns);

// What a present about to be made shows: the pointer as it is now, and
// whether the screen memory may differ from what was sent (false: only the
// pointer needs looking at). Takes that state as presented, so a display
// that cannot be drawn just now is tried again at its next change.
struct PresentNow {
    PointerSpot pointer;
    bool screen_may_differ;
};
PresentNow present_begin(PresentGate& gate, int x, int y);
// Something was sent to the display at now_ns: the next present waits a frame.
void present_sent(PresentGate& gate, std::int64_t now_ns);

// Everything is presented anew at the next chance (the display was opened,
// resized or exposed).
void present_all_again(PresentGate& gate);

}  // namespace present

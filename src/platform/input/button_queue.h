// The pointer's buttons as the program reads them: every change the window
// reports is kept in order and handed out one a read, so a click quicker than
// the program's polls (a touchpad's tap) still reads as a press, then a
// release, each where it happened. The window and the page both feed one.
#pragma once

#include <array>

namespace input {

struct ButtonQueue {
    static constexpr int CAPACITY = 32;
    struct Change {
        unsigned buttons;  // the buttons down after the change
        int x, y;          // where the pointer was, screen pixels
    };
    std::array<Change, CAPACITY> changes{};
    int head = 0;
    int count = 0;
    unsigned live = 0;      // the buttons down now
    unsigned reported = 0;  // what the program read last
};

// The window reports the buttons down now, at screen pixel (x, y).
void button_change(ButtonQueue& queue, unsigned buttons, int x, int y);

struct ButtonRead {
    int x, y;
    unsigned buttons;
};
// A read by the program: the oldest change not yet read, or, when there is
// none, the buttons as they are at the pointer's live position.
ButtonRead button_read(ButtonQueue& queue, int live_x, int live_y);

// True while changes wait to be read.
inline bool button_changes_waiting(const ButtonQueue& queue) {
    return queue.count > 0;
}

}  // namespace input

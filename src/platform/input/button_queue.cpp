// The queue of button changes between the window and the program's reads.
#include "platform/input/button_queue.h"

namespace input {

void button_change(ButtonQueue& q, unsigned buttons, int x, int y) {
    if (buttons == q.live) return;
    q.live = buttons;
    if (q.count == ButtonQueue::CAPACITY) {
        // Far behind: the oldest change is let go, the state stays right.
        q.head = (q.head + 1) % ButtonQueue::CAPACITY;
        --q.count;
    }
    q.changes[(q.head + q.count) % ButtonQueue::CAPACITY] = ButtonQueue::Change{buttons, x, y};
    ++q.count;
}

ButtonRead button_read(ButtonQueue& q, int live_x, int live_y) {
    if (q.count == 0) return ButtonRead{live_x, live_y, q.reported};
    const ButtonQueue::Change c = q.changes[q.head];
    q.head = (q.head + 1) % ButtonQueue::CAPACITY;
    --q.count;
    q.reported = c.buttons;
    return ButtonRead{c.x, c.y, c.buttons};
}

}  // namespace input

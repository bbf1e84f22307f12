// The game pad's arithmetic: the stick's speed curve and its integration into
// pointer moves, and the d-pad's steps over the board or a pull-down.
#include "platform/input/pad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/graphics.h"
#include "platform/input/keys.h"
#include "platform/keyboard.h"
#include "platform/pointer_hints.h"

namespace input {

double stick_speed(int deflection) {
    const int magnitude = std::min(std::abs(deflection), 32767);
    if (magnitude <= PAD_DEAD_ZONE) return 0.0;
    const double t = static_cast<double>(magnitude - PAD_DEAD_ZONE) / (32767 - PAD_DEAD_ZONE);
    const double speed = PAD_SLOWEST + (PAD_FASTEST - PAD_SLOWEST) * t * t;
    return deflection < 0 ? -speed : speed;
}

bool pad_moving(const PadMotion& motion) {
    return stick_speed(motion.x_axis) != 0.0 || stick_speed(motion.y_axis) != 0.0;
}

namespace {

// Whole pixels of one axis's move; the fraction waits for the next move.
int whole_pixels(double& carry, double pixels) {
    carry += pixels;
    const double whole = std::trunc(carry);
    carry -= whole;
    return static_cast<int>(whole);
}

}  // namespace

void pad_move(PadMotion& motion, unsigned ms, int& x, int& y) {
    // A long gap (the program was busy) moves no further than a frame would.
    const double seconds = std::min(ms, 100u) / 1000.0;
    if (stick_speed(motion.x_axis) == 0.0) motion.carry_x = 0.0;
    if (stick_speed(motion.y_axis) == 0.0) motion.carry_y = 0.0;
    x += whole_pixels(motion.carry_x, stick_speed(motion.x_axis) * seconds);
    y += whole_pixels(motion.carry_y, stick_speed(motion.y_axis) * seconds);
    x = std::clamp(x, 0, bgi::SCREEN_WIDTH - 1);
    y = std::clamp(y, 0, bgi::SCREEN_HEIGHT - 1);
}

void pad_stick(PadMotion& motion, int x_axis, int y_axis, std::int64_t now_ms) {
    const bool was_moving = pad_moving(motion);
    motion.x_axis = std::clamp(x_axis, -32768, 32767);
    motion.y_axis = std::clamp(y_axis, -32768, 32767);
    // A stick pushed from rest moves the pointer from now on, not for the
    // time it rested.
    if (!was_moving) motion.moved_ms = now_ms;
}

void pad_follow(PadMotion& motion, std::int64_t now_ms, int& x, int& y) {
    if (!pad_moving(motion) || now_ms <= motion.moved_ms) return;
    const std::int64_t ms = now_ms - motion.moved_ms;
    motion.moved_ms = now_ms;
    pad_move(motion, static_cast<unsigned>(std::min<std::int64_t>(ms, 1000)), x, y);
}

void pad_step(PadDirection direction, int& x, int& y) {
    const dos::PointerHints& h = dos::pointer_hints;
    const int dx = direction == PAD_LEFT ? -1 : direction == PAD_RIGHT ? 1 : 0;
    const int dy = direction == PAD_UP ? -1 : direction == PAD_DOWN ? 1 : 0;
    if (h.pulldown_open && h.row_height > 0) {
        if (dy == 0) return;  // the stick leaves a pull-down sideways
        const int rows = std::max(1, (h.pull_bottom - h.pull_top) / h.row_height);
        const bool inside =
            x >= h.pull_left && x <= h.pull_right && y >= h.pull_top && y <= h.pull_bottom;
        int row = inside ? (y - h.pull_top) / h.row_height + dy : (dy > 0 ? 0 : rows - 1);
        row = std::clamp(row, 0, rows - 1);
        x = inside ? x : h.pull_left + 15;
        y = h.pull_top + row * h.row_height + h.row_height / 2;
        return;
    }
    if (h.columns <= 0 || h.rows <= 0 || h.cell_width <= 0 || h.cell_height <= 0) {
        x = std::clamp(x + 8 * dx, 0, bgi::SCREEN_WIDTH - 1);
        y = std::clamp(y + 8 * dy, 0, bgi::SCREEN_HEIGHT - 1);
        return;
    }
    const bool on_board = x >= h.left && x < h.left + h.columns * h.cell_width && y >= h.top &&
                          y < h.top + h.rows * h.cell_height;
    // Off the board, a step lands on the nearest cell; on it, on the next.
    int column = std::clamp((x - h.left) / h.cell_width, 0, h.columns - 1);
    int row = std::clamp((y - h.top) / h.cell_height, 0, h.rows - 1);
    if (x < h.left) column = 0;
    if (y < h.top) row = 0;
    if (on_board) {
        column = std::clamp(column + dx, 0, h.columns - 1);
        row = std::clamp(row + dy, 0, h.rows - 1);
    }
    x = h.left + column * h.cell_width + h.cell_width / 2;
    y = h.top + row * h.cell_height + h.cell_height / 2;
}

namespace {

// The left button goes down or up where the pointer is, as a mouse's does.
void left_button(ButtonQueue& buttons, bool down, int x, int y) {
    const unsigned live = down ? buttons.live | 1u : buttons.live & ~1u;
    button_change(buttons, live, x, y);
}

}  // namespace

void pad_button(PadButton button, bool down, int& x, int& y, ButtonQueue& buttons) {
    if (button == PAD_A) {
        left_button(buttons, down, x, y);
        return;
    }
    if (!down) return;  // the others act as they go down
    switch (button) {
        case PAD_B:
        case PAD_BACK:
            dos::key_buffer_push(translate_key(KEY_ESCAPE, 0).code);
            break;
        case PAD_START:
            if (!dos::pointer_hints.has_menu_title) break;
            x = dos::pointer_hints.title_x;
            y = dos::pointer_hints.title_y;
            left_button(buttons, true, x, y);
            left_button(buttons, false, x, y);
            break;
        case PAD_DPAD_UP:
            pad_step(PAD_UP, x, y);
            break;
        case PAD_DPAD_DOWN:
            pad_step(PAD_DOWN, x, y);
            break;
        case PAD_DPAD_LEFT:
            pad_step(PAD_LEFT, x, y);
            break;
        case PAD_DPAD_RIGHT:
            pad_step(PAD_RIGHT, x, y);
            break;
        default:
            break;
    }
}

}  // namespace input

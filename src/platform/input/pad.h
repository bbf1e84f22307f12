// A game pad as a pointer: the left stick moves it at a speed that rises
// with the stick's deflection (past a small dead zone), the d-pad steps it
// from board cell to board cell, or from row to row of an open pull-down;
// A is the left button, B and Back are Esc, Start clicks the Game menu's
// title. Both backends read their pads into these and share the rest.
#pragma once

#include <cstdint>

#include "platform/input/button_queue.h"

namespace input {

// A stick axis runs from -32768 to 32767; within the dead zone it rests.
inline constexpr int PAD_DEAD_ZONE = 4000;
// Pixels a second just past the dead zone (a one-pixel nudge is easy) and at
// full deflection (across the board in about half a second).
inline constexpr double PAD_SLOWEST = 15.0;
inline constexpr double PAD_FASTEST = 1200.0;

// Signed pixels a second for one axis's deflection: zero in the dead zone,
// then rising with the square of the deflection beyond it.
double stick_speed(int deflection);

// The left stick of every pad together, the part of a pixel it has moved
// the pointer that is not on the screen yet, and when it last moved it (on
// the backend's clock, in milliseconds).
struct PadMotion {
    int x_axis = 0, y_axis = 0;
    double carry_x = 0.0, carry_y = 0.0;
    std::int64_t moved_ms = 0;
};
// True while the stick is out of its dead zone: the pointer is moving.
bool pad_moving(const PadMotion& motion);
// Moves the pointer (x, y) for ms milliseconds of the stick as it is,
// keeping it on the 640 x 480 screen.
void pad_move(PadMotion& motion, unsigned ms, int& x, int& y);
// What the backends call: the stick now stands at (x_axis, y_axis), at
// now_ms; and, at each poll, the pointer moves for the time since the stick
// last moved it.
void pad_stick(PadMotion& motion, int x_axis, int y_axis, std::int64_t now_ms);
void pad_follow(PadMotion& motion, std::int64_t now_ms, int& x, int& y);

enum PadDirection { PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT };
// One d-pad press: in an open pull-down one row up or down (the first or last
// row when the pointer is elsewhere); on the screen the game has hinted, to
// the centre of the next board cell, from outside the board to the nearest
// cell. Without hints the pointer steps 8 pixels.
void pad_step(PadDirection direction, int& x, int& y);

// The buttons that mean something; every other button does nothing.
enum PadButton {
    PAD_A,
    PAD_B,
    PAD_BACK,
    PAD_START,
    PAD_DPAD_UP,
    PAD_DPAD_DOWN,
    PAD_DPAD_LEFT,
    PAD_DPAD_RIGHT,
    PAD_OTHER
};
// A button went down or up: the left button changes in the queue where the
// pointer (x, y) is, Esc goes to the keyboard, the pointer steps or goes to
// the Game menu's title and clicks there.
void pad_button(PadButton button, bool down, int& x, int& y, ButtonQueue& buttons);

}  // namespace input

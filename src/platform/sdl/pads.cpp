// Game pads (SDL's game controllers, with its mapping database): any pad
// moves the one pointer that the mouse moves too, through the same button
// queue the program reads. Left stick and d-pad move the pointer, A is the
// left button, B and Back are Esc, Start clicks the Game menu's title.
// Pads may come and go while the game runs. SDL's own reading of the pads at
// every event pump would make its event wait look at them every millisecond
// while one is open; the game reads them itself instead: while the window
// has the focus and a pad is open, a display frame apart while a pad is in
// use and 50 ms apart once the pads have been left alone for a few seconds
// (a pad lying on the desk costs a waiting game little, and its next press
// is still seen within 50 ms); otherwise at each wake of the idle wait (at
// most a second apart), which is soon enough to notice a pad plugged in.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "platform/input/pad.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    int x_axis = 0, y_axis = 0;  // its left stick
};

struct Pads {
    bool tried = false;
    std::array<Pad, 8> open{};
    PadMotion motion;
    std::int64_t read_ns = 0;  // monotonic_ns of the last reading
    std::int64_t used_ns = 0;  // of the last press, stick move or pad plugged in
};
Pads pads;

constexpr std::int64_t PADS_RESTING_AFTER_NS = 5'000'000'000;
constexpr std::int64_t PADS_RESTING_READ_NS = 50'000'000;

std::int64_t read_every_ns(std::int64_t now) {
    return now - pads.used_ns < PADS_RESTING_AFTER_NS ? state.gate.frame_ns : PADS_RESTING_READ_NS;
}

bool any_open() {
    for (const Pad& p : pads.open) {
        if (p.controller != nullptr) return true;
    }
    return false;
}

// Read a frame apart: only while a pad is open and the window has the focus
// (without it SDL drops a pad's presses anyway).
bool reading_often() {
    return any_open() && state.window != nullptr && SDL_GetKeyboardFocus() == state.window;
}

Pad* pad_of(SDL_JoystickID id) {
    for (Pad& p : pads.open) {
        if (p.controller != nullptr && p.id == id) return &p;
    }
    return nullptr;
}

// The stick that is pushed furthest, of all the pads, moves the pointer.
void gather_sticks() {
    int x = 0, y = 0;
    for (const Pad& p : pads.open) {
        if (p.controller == nullptr) continue;
        if (std::abs(p.x_axis) > std::abs(x)) x = p.x_axis;
        if (std::abs(p.y_axis) > std::abs(y)) y = p.y_axis;
    }
    pad_stick(pads.motion, x, y, monotonic_ns() / 1000000);
}

void add_pad(int device_index) {
    if (!SDL_IsGameController(device_index)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    if (pad_of(id) != nullptr) return;  // announced twice
    for (Pad& p : pads.open) {
        if (p.controller != nullptr) continue;
        p.controller = SDL_GameControllerOpen(device_index);
        if (p.controller != nullptr) p.id = id;
        pads.used_ns = monotonic_ns();
        return;
    }
}

void remove_pad(SDL_JoystickID id) {
    Pad* p = pad_of(id);
    if (p == nullptr) return;
    SDL_GameControllerClose(p->controller);
    *p = Pad{};
    gather_sticks();
}

// SDL's names of the buttons that mean something to the game.
PadButton pad_button_of(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PAD_A;
        case SDL_CONTROLLER_BUTTON_B:
            return PAD_B;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PAD_BACK;
        case SDL_CONTROLLER_BUTTON_START:
            return PAD_START;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PAD_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PAD_DPAD_DOWN;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PAD_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PAD_DPAD_RIGHT;
        default:
            return PAD_OTHER;
    }
}

}  // namespace

void open_pads() {
    if (pads.tried) return;
    pads.tried = true;
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    // The pads already there are announced as added events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
    SDL_GameControllerEventState(SDL_ENABLE);
}

void close_pads() {
    for (Pad& p : pads.open) {
        if (p.controller != nullptr) SDL_GameControllerClose(p.controller);
    }
    if (pads.tried) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    pads = Pads{};
}

bool pad_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            add_pad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove_pad(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (pad_of(e.cbutton.which) != nullptr) {
                pads.used_ns = monotonic_ns();
                pad_button(pad_button_of(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN,
                           state.pointer_x, state.pointer_y, state.buttons);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            Pad* p = pad_of(e.caxis.which);
            if (p == nullptr) return true;
            pads.used_ns = monotonic_ns();
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p->x_axis = e.caxis.value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p->y_axis = e.caxis.value;
            gather_sticks();
            return true;
        }
        default:
            return false;
    }
}

bool pads_read() {
    if (!pads.tried) return false;
    const std::int64_t now = monotonic_ns();
    if (now - pads.read_ns < state.gate.frame_ns) return false;
    pads.read_ns = now;
    SDL_GameControllerUpdate();  // their changes come in as events
    return true;
}

int pads_wait_ms(int ms) {
    if (!pads.tried || !reading_often()) return ms;
    const std::int64_t now = monotonic_ns();
    const std::int64_t due = pads.read_ns + read_every_ns(now) - now;
    const int due_ms = static_cast<int>(std::max<std::int64_t>(0, (due + 999999) / 1000000));
    return std::min(ms, due_ms);
}

bool pads_moving() {
    return pad_moving(pads.motion);
}

void pads_move_pointer() {
    pad_follow(pads.motion, monotonic_ns() / 1000000, state.pointer_x, state.pointer_y);
}

}  // namespace sdl

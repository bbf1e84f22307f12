// A game pad for the real-window test: SDL's virtual joystick, mapped as a
// game controller, played by a thread of this test build of the game. With
// deal 1 it closes the about box, steps with the d-pad to the legal cell
// (1, 0) and places the stone there, opens the Game menu with Start, steps
// down to Quit, and answers "Really quit?" with the stick and A. The game
// then saves and ends; the test script checks the saved game.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/pointer_hints.h"
#include "platform/sdl/sdl_state.h"

namespace {

using namespace std::chrono_literals;

SDL_Joystick* pad = nullptr;

[[noreturn]] void give_up(const char* why) {
    std::fprintf(stderr, "pad driver: %s\n", why);
    std::_Exit(4);
}

// Waits up to thirty seconds for what the game should come to (a loaded
// machine may take long to get there).
template <typename Condition>
void wait_until(Condition done, const char* what) {
    for (int i = 0; i < 3000; ++i) {
        if (done()) return;
        std::this_thread::sleep_for(10ms);
    }
    give_up(what);
}

void press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(pad, button, 1);
    std::this_thread::sleep_for(60ms);
    SDL_JoystickSetVirtualButton(pad, button, 0);
    std::this_thread::sleep_for(60ms);
}

void press(SDL_GameControllerButton button, int times) {
    for (int i = 0; i < times; ++i) press(button);
}

// Pushes the stick toward (x, y), less the closer it gets, until the
// pointer is within a few pixels of it, as a player's thumb would.
void steer_to(int x, int y) {
    wait_until(
        [&] {
            const int dx = x - sdl::state.pointer_x, dy = y - sdl::state.pointer_y;
            if (std::abs(dx) <= 2 && std::abs(dy) <= 2) {
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
                SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0);
                return true;
            }
            auto push = [](int d) {
                return d == 0 ? 0 : (d > 0 ? 1 : -1) * (6000 + std::min(std::abs(d), 40) * 400);
            };
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX,
                                       static_cast<Sint16>(push(dx)));
            SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY,
                                       static_cast<Sint16>(push(dy)));
            return false;
        },
        "the stick never brought the pointer there");
    std::this_thread::sleep_for(200ms);
}

void play() {
    wait_until([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }, "no pads were looked for");
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Varlo test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) give_up(SDL_GetError());
    pad = SDL_JoystickOpen(index);
    if (pad == nullptr) give_up(SDL_GetError());

    // The about box waits once the start-up's pause is over.
    wait_until([] { return sdl::state.shown; }, "the window never showed");
    std::this_thread::sleep_for(1500ms);
    press(SDL_CONTROLLER_BUTTON_A);  // closes the about box
    std::this_thread::sleep_for(300ms);

    // From the screen's centre, cell (6, 3), to cell (1, 0): a legal cell of deal 1.
    press(SDL_CONTROLLER_BUTTON_DPAD_UP, 3);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 5);
    if (sdl::state.pointer_x != 10 + 45 + 22 || sdl::state.pointer_y != 60 + 25)
        give_up("the d-pad did not reach cell (1, 0)");
    press(SDL_CONTROLLER_BUTTON_A);
    std::this_thread::sleep_for(500ms);

    press(SDL_CONTROLLER_BUTTON_START);
    wait_until([] { return dos::pointer_hints.pulldown_open; }, "Start opened no menu");
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 8);  // the eighth row: Quit
    press(SDL_CONTROLLER_BUTTON_A);
    wait_until([] { return !dos::pointer_hints.pulldown_open; }, "the menu stayed open");
    std::this_thread::sleep_for(500ms);

    steer_to(122, 210);  // the question's "Yes"
    press(SDL_CONTROLLER_BUTTON_A);
}

// Started with the program, before its main: the game itself runs unchanged.
const bool driving = [] {
    std::thread(play).detach();
    return true;
}();

}  // namespace

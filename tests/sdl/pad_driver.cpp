// A game pad for the real-window test: SDL's virtual joystick, mapped as a
// game controller, played by a thread of this test build of the game. It is
// plugged in while the game waits at its about box (the game reads its pads
// itself, so it has to notice it there). With deal 1 it closes the about
// box, steps with the d-pad to the legal cell (1, 0) and places the stone
// there; it is unplugged and another pad plugged in, which opens the Game
// menu with Start, steps down to Quit, and answers "Really quit?" with the
// stick and A. The game then saves and ends; the test script checks the
// saved game.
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

// Waits for what the game should come to; a minute without it is a fault
// (a busy machine slows the game down, it never takes this long).
template <typename Condition>
void wait_until(Condition done, const char* what) {
    for (int i = 0; i < 6000; ++i) {
        if (done()) return;
        std::this_thread::sleep_for(10ms);
    }
    give_up(what);
}

// A button goes down, then up, each edge held until the game's event loop
// has taken it in: SDL reads a virtual pad only when the game polls, and a
// press made and let go between two polls would never reach it.
void press(SDL_GameControllerButton button) {
    for (Uint8 held : {Uint8{1}, Uint8{0}}) {
        SDL_JoystickSetVirtualButton(pad, button, held);
        wait_until([&] { return SDL_JoystickGetButton(pad, button) == held; },
                   "the game never read the pad's button");
    }
}

// A d-pad step, once the game has moved the pointer by it.
void step(SDL_GameControllerButton button, int times) {
    for (int i = 0; i < times; ++i) {
        const int x = sdl::state.pointer_x, y = sdl::state.pointer_y;
        press(button);
        wait_until([&] { return sdl::state.pointer_x != x || sdl::state.pointer_y != y; },
                   "a d-pad step did not move the pointer");
    }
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
    // The pointer stops where the game reads the stick let go.
    wait_until(
        [] {
            return SDL_JoystickGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX) == 0 &&
                   SDL_JoystickGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY) == 0;
        },
        "the game never read the stick let go");
}

// A pad plugged in, once the game has opened it.
void plug_in(const char* name) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = name;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) give_up(SDL_GetError());
    pad = SDL_JoystickOpen(index);
    if (pad == nullptr) give_up(SDL_GetError());
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    wait_until([&] { return SDL_GameControllerFromInstanceID(id) != nullptr; },
               "the game never opened the pad plugged in");
}

// The pad unplugged, once the game has let it go.
void unplug() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad);
    SDL_JoystickClose(pad);
    pad = nullptr;
    int index = -1;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) index = i;
    }
    if (index < 0 || SDL_JoystickDetachVirtual(index) != 0) give_up("the pad cannot be unplugged");
    wait_until([&] { return SDL_GameControllerFromInstanceID(id) == nullptr; },
               "the game never let the unplugged pad go");
}

void play() {
    wait_until([] { return SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0; }, "no pads were looked for");
    // The menus are built once the start-up's pause is over; the about box
    // comes next, and takes the first click.
    wait_until([] { return dos::pointer_hints.has_menu_title; }, "the menus never came");
    plug_in("Varlo test pad");
    press(SDL_CONTROLLER_BUTTON_A);  // closes the about box

    // From the screen's centre, cell (6, 3), to cell (1, 0): a legal cell of deal 1.
    step(SDL_CONTROLLER_BUTTON_DPAD_UP, 3);
    step(SDL_CONTROLLER_BUTTON_DPAD_LEFT, 5);
    if (sdl::state.pointer_x != 10 + 45 + 22 || sdl::state.pointer_y != 60 + 25)
        give_up("the d-pad did not reach cell (1, 0)");
    press(SDL_CONTROLLER_BUTTON_A);

    unplug();
    plug_in("Varlo second test pad");
    press(SDL_CONTROLLER_BUTTON_START);
    wait_until([] { return dos::pointer_hints.pulldown_open; }, "Start opened no menu");
    step(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 8);  // the eighth row: Quit
    press(SDL_CONTROLLER_BUTTON_A);
    wait_until([] { return !dos::pointer_hints.pulldown_open; }, "the menu stayed open");

    steer_to(122, 210);  // the question's "Yes"
    press(SDL_CONTROLLER_BUTTON_A);
}

// Started with the program, before its main: the game itself runs unchanged.
const bool driving = [] {
    std::thread(play).detach();
    return true;
}();

}  // namespace

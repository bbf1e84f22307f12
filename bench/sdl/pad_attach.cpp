// A game pad left lying on the desk: SDL's virtual joystick, mapped as a
// game controller, plugged into this build of the game as soon as it looks
// for pads, and never touched. For measuring what a connected pad costs a
// waiting game (bench/sdl/window_bench.sh); the game itself runs unchanged.
#include <SDL.h>

#include <chrono>
#include <thread>

namespace {

void plug_in() {
    while (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Varlo benchmark pad";
    SDL_JoystickAttachVirtualEx(&desc);
}

const bool plugged = [] {
    std::thread(plug_in).detach();
    return true;
}();

}  // namespace

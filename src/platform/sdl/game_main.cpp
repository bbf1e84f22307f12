// The game's main: it starts in the player's game folder, filled from the
// bundled files that its build or install keeps beside it (the places are
// the build's, see packaging/install_dirs.cmake).
#include "platform/sdl/launch.h"

int main(int argc, char** argv) {
    static constexpr sdl::BundlePlaces places{VARLO_DATA_FROM_GAME, VARLO_BUILD_FROM_GAME,
                                              VARLO_DATA_INSTALLED};
    return sdl::start(argc, argv, &places);
}

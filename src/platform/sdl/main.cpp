// The main of the windowed programs that are not the game (the demo, the
// test builds of the game): the game's command line, in the current folder.
#include "platform/sdl/launch.h"

int main(int argc, char** argv) {
    return sdl::start(argc, argv, nullptr);
}

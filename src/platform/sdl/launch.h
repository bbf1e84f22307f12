// The start of a windowed program and its end. The start: the command line
// read by the game's one parser and answered (--help, --version, a wrong
// word), the window's place forgotten on --reset-window, the deal
// requested; for the game, its game folder found, made, filled from the
// bundle and entered, and a missing display said in words. Then the program
// in its window, and at its end whatever it left open released.
#pragma once

#include "platform/sdl/game_folder.h"

namespace sdl {

// Runs the program for argv and answers its exit status. With game, the
// program is the game: it runs in the player's game folder, seeded from the
// bundle found at game's places; without it (nullptr: the demo, the test
// builds), in the current folder.
int start(int argc, char** argv, const BundlePlaces* game);

}  // namespace sdl

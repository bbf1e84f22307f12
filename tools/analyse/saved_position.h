// The position of a saved game ("savegame.dat" and any file in its format),
// read whole and checked before it is analysed: a file of another program or
// version, one cut short, or one whose game the rules could not have played
// is refused with the reason.
#pragma once

#include <string>

#include "game/game.h"

namespace analyse {

// The game the file holds, its placements replayed through the rules (each
// stone legal where it lies, with the points the file gives it). False with
// error set to why not, e.g. "is cut short: it has 300 of the 526 bytes of a
// saved game".
bool read_saved_position(const char* path, GameState& position, std::string& error);

}  // namespace analyse

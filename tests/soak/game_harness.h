// The whole game run in this process on the headless backend, in a temporary
// folder with the bundled stone sets and help text, and the checks of what
// must hold whenever the game rests between two commands.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/game_folder.h"
#include "support/menu_clicks.h"
#include "support/screen_points.h"
#include "support/test_files.h"

namespace soak {

// A game folder holding the bundled *.set files and instruct.sif; the
// process works in it while the object lives.
class GameFolder : public ::GameFolder {
public:
    explicit GameFolder(const char* tag);
    const std::filesystem::path& path() const { return dir(); }
};

// Every subsystem back to the state of a freshly started process, then the
// script as the input; runs the game's entry point and answers its status
// (0 after a confirmed Quit, 3 when the script ran out first).
int run_game_process(const std::string& script);

// What must hold between commands: the board, bag, history, score and 4-way
// count agree; the pointer is hidden; the menus, the "Return to game" button
// and the dialog window are as the command loop leaves them. Empty when all
// hold, else what was found.
std::string game_at_rest_problem();

// Open descriptors of this process.
int open_descriptors();

}  // namespace soak

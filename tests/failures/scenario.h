// The game whose quit rewrites both files: a saved game one placement in, a
// hall of fame that any score enters, and the script that places a stone,
// quits, enters a name and so writes "hiscore.dat" and "savegame.dat" anew.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../soak/game_harness.h"

namespace failures {

// The two files as they stand before the quit.
Bytes old_hiscore();
Bytes old_savegame();
// Puts the old files into dir, and removes anything else the game writes.
void put_old_files(const std::filesystem::path& dir);
// Starts the runner (varlo-headless) on a script in dir, its output thrown
// away (or, with err, its standard error kept there); answers its process id.
pid_t start_game(const char* runner, const std::filesystem::path& dir,
                 const std::filesystem::path& script, const std::filesystem::path& err = {});
// Its exit status, or minus the signal that ended it. With a time limit, a
// game still running after that many seconds is killed (-SIGKILL).
int wait_for(pid_t pid, int limit_seconds = 0);

// The temporary files of either file that are in dir, sorted by name.
std::vector<std::string> temporaries(const std::filesystem::path& dir = ".");
// The results waiting in dir for the hall of fame ("hiscore.dat.TAG.entry"),
// sorted by name.
std::vector<std::string> pending_files(const std::filesystem::path& dir = ".");
// Dismiss the about box, place the next stone, quit, give a name.
std::string quit_script();

}  // namespace failures

// The player's game folder: where the XDG rules put it, made when missing,
// and filled with the bundled stone sets and help text that it lacks, never
// over anything of the player's. Also where the bundled files are: beside
// the program in the tree it was built or installed in, else where it was
// installed.
#pragma once

#include <string>
#include <vector>

namespace sdl {

// $XDG_DATA_HOME/varlo when XDG_DATA_HOME names an absolute folder (a
// relative one is ignored, as the XDG rules ask), else
// $HOME/.local/share/varlo; empty when HOME is no absolute folder either.
std::string game_folder_path();

// Makes folder and every missing folder above it (mode 0700, as the XDG rules
// ask of a new one). True when folder is a folder now, a link to one too.
bool make_folder(const std::string& folder);

// Where a build or an install keeps the bundled files, each seen from the
// folder the program is in: an install's (relative), a build tree's top
// (relative; its data/ is taken only beside its CMakeCache.txt), and the
// install's as configured (absolute).
struct BundlePlaces {
    const char* data_from_program;
    const char* build_from_program;
    const char* data_installed;
};
// The first of those that is a folder, for a program in program_folder;
// empty when none is.
std::string find_bundle(const std::string& program_folder, const BundlePlaces& places);

// The files to bundle of a folder: its regular "*.set" files and
// "instruct.sif", by name, in the order of the names.
std::vector<std::string> bundled_names(const std::string& bundle);

// Copies the file from into the folder (an open descriptor of it) under
// name, never over anything: the copy goes to a new temporary file of its
// own (NAME.XXXXXXXX.tmp, never through a link), reaches the disk, and is
// then linked under name only if name is still free. So a copy cut short is
// never taken for the file, and two games starting at once cannot overwrite
// each other or the player. True once name holds the whole copy, or
// whatever took it first; false when the copy could not be made.
bool copy_new(int folder, const std::string& from, const std::string& name);

// Copies each bundled file that the folder has no name for; a name that is
// there, whatever it is (the player's file, a link, a folder, a FIFO), is
// left alone. Answers the names that could not be copied.
std::vector<std::string> seed_folder(int folder, const std::string& bundle);

}  // namespace sdl

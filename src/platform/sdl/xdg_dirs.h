// The player's folders by the XDG rules: the pictures folder that F12 writes
// into (as user-dirs.dirs names it, else home),
// and the configuration folder the window's placement is kept in.
#pragma once

#include <string>
#include <string_view>

namespace sdl {

// The folder named for key (e.g. "PICTURES") by the text of a user-dirs.dirs
// file: a line XDG_PICTURES_DIR="$HOME/Pictures" or "/absolute". Empty when
// the file names none, or names it in another form (the format allows only
// those two).
std::string user_dir_from_file(std::string_view text, std::string_view key, std::string_view home);

// Where screenshots go, as `xdg-user-dir PICTURES` would say without being
// run: user-dirs.dirs in the configuration folder (or XDG_PICTURES_DIR from
// the environment, as xdg-user-dir takes it); else $HOME; else ".". Only an
// existing folder is taken; the next choice is tried otherwise.
std::string pictures_folder();

// $XDG_CONFIG_HOME when it is absolute, else $HOME/.config; empty without
// either.
std::string config_home();

}  // namespace sdl

// varlo-setconv's files (inputs are read by tools/common/tool_files.h):
// outputs looked at before they are replaced, and every replacement made
// through a temporary file in the same folder, so a player's file is either
// the old one or the complete new one. Messages say why in plain words.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "../common/tool_files.h"

namespace setconv {

// What stands at an output's name before it is replaced.
struct Existing {
    bool present = false;
    bool regular = false;
    bool folder = false;
    std::size_t size = 0;
    bool png = false;  // begins with the PNG signature
    dev_t device = 0;
    ino_t inode = 0;
};
Existing look_at(const char* path);

// Puts bytes in place under path through a temporary file in the same folder
// (fsync, rename, fsync of the folder); the temporary is removed on failure.
// False with error set to the reason, e.g. "cannot be created: its folder
// does not exist".
bool replace_output(const char* path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace setconv

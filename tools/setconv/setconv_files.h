// varlo-setconv's files: inputs read whole only when they are regular files,
// outputs looked at before they are replaced, and every replacement made
// through a temporary file in the same folder, so a player's file is either
// the old one or the complete new one. Messages say why in plain words.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace setconv {

// A file read whole, and which file it was (to tell it from the output).
struct Input {
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;  // the file's size, also when only part of it was read
    dev_t device = 0;
    ino_t inode = 0;
};

// Reads at most limit bytes of a regular file. False with error set to the
// reason, e.g. "cannot be read: there is no such file".
bool read_input(const char* path, std::size_t limit, Input& input, std::string& error);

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

// 42552 as "42,552".
std::string with_commas(long long n);

}  // namespace setconv

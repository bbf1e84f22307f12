// What the tools share of files and words: a checked read of a regular file
// (never waiting on a FIFO or a device), the plain words for why a file call
// failed, and numbers with thousands separators.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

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

// Why a file call failed, for errno err, in words a player can act on:
// "there is no such file", "the disk is full".
std::string file_reason(int err, bool writing);

// 42552 as "42,552".
std::string with_commas(long long n);

}  // namespace tools

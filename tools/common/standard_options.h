// The two options every Varlo tool answers the same way: --help (or -h)
// prints the tool's usage on standard output, --version its name and the
// game's version; both end the program with status 0.
#pragma once

#include <cstdio>
#include <cstring>

namespace tools {

// True when the command line is just one of those options, now answered.
inline bool answer_standard_option(int argc, char** argv, const char* name, const char* usage) {
    if (argc != 2) return false;
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        std::fputs(usage, stdout);
        return true;
    }
    if (std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", name, VARLO_VERSION);
        return true;
    }
    return false;
}

}  // namespace tools

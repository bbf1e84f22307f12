// user-dirs.dirs on arbitrary bytes: read as text, never run; the folder it
// names is absolute (or nothing), and never ends in a slash but for "/".
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/sdl/xdg_dirs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"PICTURES", "DESKTOP"}) {
        for (const char* home : {"/home/player", ""}) {
            const std::string found = sdl::user_dir_from_file(text, key, home);
            if (found.empty()) continue;
            if (found.front() != '/') std::abort();
            if (found.size() > 1 && found.back() == '/') std::abort();
        }
    }
    return 0;
}

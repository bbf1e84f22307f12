// The headless runner's script on arbitrary bytes: parsed without reading
// outside them; a refused script says on which line and why, and every
// command of an accepted one has a line number within the script.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    headless::Script script;
    std::string error;
    if (!headless::parse_script(text, script, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    int lines = 1;
    for (const char c : text) lines += c == '\n' ? 1 : 0;
    int last = 0;
    for (const headless::Command& c : script.commands) {
        if (c.line < 1 || c.line > lines || c.line < last) std::abort();
        last = c.line;
    }
    return 0;
}

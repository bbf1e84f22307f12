// Text read a line at a time, as the files and scripts the platform reads
// whole are parsed: each line without its line end (a CR before the LF too).
#pragma once

#include <cstddef>
#include <string_view>

namespace dos {

// The line that starts at pos, without its end; pos moves past it. False
// once no line is left.
inline bool next_line(std::string_view text, std::size_t& pos, std::string_view& line) {
    if (pos >= text.size()) return false;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return true;
}

}  // namespace dos

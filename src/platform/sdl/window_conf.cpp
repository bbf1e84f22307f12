// window.conf read and written: a comment line, then width, height,
// fullscreen, scaling and, where known, x and y.
#include "platform/sdl/window_conf.h"

#include <charconv>

#include "platform/text_lines.h"

namespace sdl {

namespace {

// The whole of text has to be the number: from_chars skips no leading space and takes no plus
// sign, so " 640" and "+640" fail, as does a number too big for int. out is written only on
// success.
bool parse_int(std::string_view text, int low, int high, int& out) {
    if (text.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "640px" from_chars succeeds and stops at the p; comparing end catches what is left over.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

// A value as the message shows it: a byte that does not print (a NUL, a
// control code) written as \xNN, so the message says what is there.
std::string shown(std::string_view value) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (const char c : value) {
        // Where char is signed, a byte such as 0xE9 would be negative and index HEX out of bounds;
        // as unsigned it gives 14 and 9, shown as \xe9.
        const auto b = static_cast<unsigned char>(c);
        // The backslash is escaped too, so a literal \x in the value cannot be taken for an escape
        // made here.
        if (b >= 32 && b < 127 && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += HEX[b >> 4];
            out += HEX[b & 15];
        }
    }
    return out;
}

}  // namespace

// Values gather in p and reach place only at the end, so a failure leaves place as it was. A key
// given twice takes its last value.
bool window_conf_parse(std::string_view text, WindowPlace& place, std::string& error) {
    WindowPlace p;
    bool has_w = false, has_h = false, has_x = false, has_y = false;
    int line_no = 0;
    std::size_t start = 0;
    std::string_view line;
    while (dos::next_line(text, start, line)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the file.
        ++line_no;
        if (line.empty() || line.front() == '#') continue;
        const auto eq = line.find('=');
        const std::string where = "line " + std::to_string(line_no);
        // "=5" is refused here for its missing key; "width=" passes and fails in parse_int, which
        // takes no empty text.
        if (eq == std::string_view::npos || eq == 0) {
            error = where + " is not key=value";
            return false;
        }
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        bool ok = true;
        if (key == "width") {
            ok = has_w = parse_int(value, PLACE_MIN_W, PLACE_MAX_SIDE, p.width);
        } else if (key == "height") {
            ok = has_h = parse_int(value, PLACE_MIN_H, PLACE_MAX_SIDE, p.height);
        } else if (key == "fullscreen") {
            int flag = 0;
            ok = parse_int(value, 0, 1, flag);
            p.fullscreen = flag == 1;
        } else if (key == "scaling") {
            ok = value == "auto" || value == "whole" || value == "fill";
            // An unknown word also lands on AUTO, but ok is already false and p is dropped below.
            p.scaling = value == "whole"  ? Scaling::WHOLE
                        : value == "fill" ? Scaling::FILL
                                          : Scaling::AUTO;
        } else if (key == "x") {
            ok = has_x = parse_int(value, -PLACE_MAX_OFFSET, PLACE_MAX_OFFSET, p.x);
        } else if (key == "y") {
            ok = has_y = parse_int(value, -PLACE_MAX_OFFSET, PLACE_MAX_OFFSET, p.y);
        }
        if (!ok) {
            error = where + ": " + std::string(key) + " cannot be " + shown(value);
            return false;
        }
    }
    // Passes only when both sizes were read, so an empty file is refused as well.
    if (has_w != has_h || !has_w) {
        error = "the window's size is not given whole";
        return false;
    }
    if (has_x != has_y) {
        error = "the window's position is not given whole";
        return false;
    }
    p.has_position = has_x;
    place = p;
    return true;
}

// Nothing is range-checked here: a width under PLACE_MIN_W is written out, and window_conf_parse
// then refuses the text.
std::string window_conf_format(const WindowPlace& place) {
    std::string text =
        "# Varlo's window when the game last ended; varlo --reset-window forgets it.\n";
    text += "width=" + std::to_string(place.width) + "\n";
    text += "height=" + std::to_string(place.height) + "\n";
    text += std::string("fullscreen=") + (place.fullscreen ? "1" : "0") + "\n";
    text += std::string("scaling=") +
            (place.scaling == Scaling::WHOLE  ? "whole"
             : place.scaling == Scaling::FILL ? "fill"
                                              : "auto") +
            "\n";
    // x and y go out together or not at all, since window_conf_parse refuses one alone.
    if (place.has_position) {
        text += "x=" + std::to_string(place.x) + "\n";
        text += "y=" + std::to_string(place.y) + "\n";
    }
    return text;
}

}  // namespace sdl

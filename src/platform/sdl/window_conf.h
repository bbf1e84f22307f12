// window.conf: where the window was when the game last ended, as lines of
// key=value, so the next start puts it back. Parsing and writing only; the
// file itself is read and replaced by window_memory.cpp.
#pragma once

#include <string>
#include <string_view>

#include "platform/sdl/scale.h"

namespace sdl {

struct WindowPlace {
    int width = 0, height = 0;  // the window's size out of fullscreen
    bool fullscreen = false;
    bool has_position = false;  // only where the desktop lets a window say where it goes
    int x = 0, y = 0;
    Scaling scaling = Scaling::AUTO;  // as the player last chose with Ctrl+F11
};

// The sizes and positions a file may give; anything outside is damage.
inline constexpr int PLACE_MIN_W = 320, PLACE_MIN_H = 240, PLACE_MAX_SIDE = 16384;
inline constexpr int PLACE_MAX_OFFSET = 65536;

// Reads the text of window.conf. False, with error saying which line is
// wrong and how, when it is damaged: a line that is no key=value, a number
// that is no number or out of range, a size without its other half. Unknown
// keys are left alone, so a later version's file still reads.
bool window_conf_parse(std::string_view text, WindowPlace& place, std::string& error);

// The text of window.conf for place.
std::string window_conf_format(const WindowPlace& place);

}  // namespace sdl

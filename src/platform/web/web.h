// The browser backend's pieces that need no browser: the names of the page's
// keys, the palette in the canvas's byte order; and the game's file
// operations on the page (web_files.cpp). The rest lives in web_backend.cpp
// (over the page's script, library_varlo.js).
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace web {

// A browser key name (KeyboardEvent.key, e.g. "ArrowUp", "F5", "a") and the
// modifiers held with it (input::Modifier bits): the keystroke that goes to the
// keyboard buffer. Returns false when the key gives the game nothing.
struct Keystroke {
    bool extended;  // code is a scan code, read as 0 then code
    int code;
};
bool translate_browser_key(const char* name, unsigned modifiers, Keystroke& out);

// The screen's 0x00RRGGBB palette as pixels whose bytes in memory are the
// canvas's R, G, B, A (the frame sets A to 0xFF).
std::array<std::uint32_t, 16> canvas_palette(std::span<const std::uint32_t, 16> rgb);

// From now on every write the game makes last is in the browser's storage
// before the game goes on, and the hall of fame's lock is the tabs' own.
void use_page_storage();

}  // namespace web

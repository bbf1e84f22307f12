// The browser backend's pieces that need no browser: the names of the page's
// keys, the present picture in the canvas's byte order. The rest lives in
// web_backend.cpp (over the page's script, library_varlo.js).
#pragma once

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

// 0x00RRGGBB pixels to the canvas's R, G, B, A bytes, in place.
void xrgb_to_rgba(std::span<std::uint32_t> pixels);

}  // namespace web

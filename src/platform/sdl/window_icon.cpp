// The window's icon: the game's own icon (a stone of lucky.set, drawn when
// the game is built), compiled in as a PNG and given to the window, so the
// desktop's task bar and window switcher show it.
#include <cstddef>
#include <span>
#include <string>

#include "platform/png_image.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

extern const unsigned char WINDOW_ICON_PNG[];
extern const std::size_t WINDOW_ICON_PNG_SIZE;

void set_window_icon(SDL_Window* window) {
    pngfile::RgbImage icon;
    std::string error;
    if (!pngfile::decode_rgb(std::span<const std::uint8_t>(WINDOW_ICON_PNG, WINDOW_ICON_PNG_SIZE),
                             icon, error)) {
        return;  // a window without an icon still plays
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgb.data(), icon.width, icon.height, 24, icon.width * 3, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace sdl

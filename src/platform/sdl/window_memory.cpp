// The window remembered between runs: its size, whether it was fullscreen
// and, where the desktop lets a window choose, its position, kept in
// $XDG_CONFIG_HOME/varlo/window.conf. Read when the window opens (a damaged
// file is ignored with a warning), replaced whole when it closes.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sdl/sdl_state.h"
#include "platform/sdl/window_conf.h"
#include "platform/sdl/xdg_dirs.h"

namespace sdl {

namespace {

// Where the window was before it went fullscreen, to be kept for the next run.
int windowed_x = 0, windowed_y = 0;
bool windowed_known = false;

std::string conf_folder() {
    const std::string config = config_home();
    return config.empty() ? "" : config + "/varlo";
}

// Wayland leaves a window's position to the desktop: nothing to keep there.
bool positions_allowed() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "wayland") != 0;
}

// The file's place; false when there is none (or it cannot be read, or is
// damaged: then a warning says so and the window opens as on a first run).
bool load_place(WindowPlace& place) {
    const std::string path = conf_folder() + "/window.conf";
    if (conf_folder().empty()) return false;
    // What a run killed while it kept the place left, as for the game's files.
    dos::remove_stale_replacements(path.c_str());
    dos::File f = dos::File::open(path.c_str(), "rb");
    if (!f) {
        if (dos::file_present(path.c_str()))
            std::fprintf(stderr, "varlo: %s cannot be read; the window opens in its usual place\n",
                         path.c_str());
        return false;
    }
    char buffer[4096];
    const std::size_t n = f.read(buffer, 1, sizeof buffer);
    std::string error;
    if (n == sizeof buffer) {
        error = "it is too long";
    } else if (window_conf_parse(std::string_view(buffer, n), place, error)) {
        return true;
    }
    std::fprintf(stderr, "varlo: %s is damaged (%s); the window opens in its usual place\n",
                 path.c_str(), error.c_str());
    return false;
}

// True when the rectangle shows at least a good part of itself on a display.
bool on_some_display(int x, int y, int w, int h) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int d = 0; d < displays; ++d) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayUsableBounds(d, &bounds) != 0) continue;
        const int ix = std::min(x + w, bounds.x + bounds.w) - std::max(x, bounds.x);
        const int iy = std::min(y + h, bounds.y + bounds.h) - std::max(y, bounds.y);
        if (ix >= std::min(w, 100) && iy >= std::min(h, 100)) return true;
    }
    return false;
}

bool fits_the_desktop(int w, int h) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(state.window));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return true;
    return w <= usable.w && h <= usable.h;
}

}  // namespace

void restore_window_place() {
    WindowPlace place;
    if (!load_place(place)) return;
    if (fits_the_desktop(place.width, place.height)) {
        SDL_SetWindowSize(state.window, place.width, place.height);
        if (place.has_position && positions_allowed() &&
            on_some_display(place.x, place.y, place.width, place.height)) {
            SDL_SetWindowPosition(state.window, place.x, place.y);
        } else {
            SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    state.scaling = place.scaling;
    if (place.fullscreen && !state.fullscreen) toggle_fullscreen();
}

void remember_windowed_place() {
    if (state.window == nullptr || state.fullscreen) return;
    SDL_GetWindowPosition(state.window, &windowed_x, &windowed_y);
    windowed_known = true;
}

void save_window_place() {
    if (state.window == nullptr || !state.shown) return;
    WindowPlace place;
    place.fullscreen = state.fullscreen;
    place.scaling = state.scaling;
    if (state.fullscreen) {
        place.width = state.windowed_w;
        place.height = state.windowed_h;
        place.has_position = windowed_known;
        place.x = windowed_x;
        place.y = windowed_y;
    } else {
        SDL_GetWindowSize(state.window, &place.width, &place.height);
        SDL_GetWindowPosition(state.window, &place.x, &place.y);
        place.has_position = true;
    }
    place.has_position = place.has_position && positions_allowed();
    if (place.width < PLACE_MIN_W || place.height < PLACE_MIN_H) return;  // nothing worth keeping

    const std::string folder = conf_folder();
    if (folder.empty()) return;
    ::mkdir(config_home().c_str(), 0700);  // as the XDG rules ask of a new one
    ::mkdir(folder.c_str(), 0755);
    const std::string path = folder + "/window.conf";
    const std::string text = window_conf_format(place);
    dos::ReplaceFile out(path.c_str());
    if (!out.is_open() || out.write(text.data(), text.size(), 1) != 1 || out.commit() != 0) {
        const int error = out.error() != 0 ? out.error() : EIO;
        std::fprintf(stderr, "varlo: the window's place could not be kept in %s: %s\n",
                     path.c_str(), dos::file_error_words(error).c_str());
    }
}

}  // namespace sdl

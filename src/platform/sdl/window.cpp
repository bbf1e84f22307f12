// The window: opened hidden when the program asks whether there is a display,
// shown by initgraph, scaled by whole factors and letterboxed, switched to
// fullscreen and back, and presented only when the screen or pointer changed.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input/pointer_image.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

void install_signal_handlers();  // main.cpp
void release_signal_handlers();

namespace {

constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;

bool pointer_visible() {
    return dos::mouse_driver_installed() && dos::mouse_visibility_level() == 0;
}

bool create_renderer() {
    // Sharp pixels: every scale is drawn nearest-neighbour.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    state.renderer = SDL_CreateRenderer(state.window, -1, 0);
    if (state.renderer == nullptr) {
        state.renderer = SDL_CreateRenderer(state.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state.renderer == nullptr) return false;
    state.texture = SDL_CreateTexture(state.renderer, SDL_PIXELFORMAT_RGB888,
                                      SDL_TEXTUREACCESS_STREAMING, W, H);
    if (state.texture == nullptr) {
        SDL_DestroyRenderer(state.renderer);
        state.renderer = nullptr;
        return false;
    }
    return true;
}

void destroy_renderer() {
    if (state.texture) SDL_DestroyTexture(state.texture);
    if (state.renderer) SDL_DestroyRenderer(state.renderer);
    state.texture = nullptr;
    state.renderer = nullptr;
}

// The whole scale for the window: the desktop's usable area less the
// window's frame, at least 1x.
int desktop_scale(int border_w, int border_h) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(state.window));
    SDL_Rect usable{0, 0, W, H};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return 1;
    return whole_scale(usable.w - border_w, usable.h - border_h);
}

// SDL falls back to its invisible "offscreen" driver when there is no
// desktop; a window nobody can see is no display, unless asked for by name.
bool shows_on_a_screen() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && std::strstr(wanted, driver) != nullptr;
}

}  // namespace

bool open_video() {
    if (state.video_tried) return state.video_ok;
    state.video_tried = true;
    const char* busy = std::getenv("VARLO_BUSY_POLL");
    state.busy_poll = busy != nullptr && std::strcmp(busy, "1") == 0;

    // SDL turns SIGINT and SIGTERM into its quit event while its events run,
    // which also wakes the event wait; it installs its handlers only over the
    // default ones, so ours step aside while it starts (signals held back).
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigaddset(&block, SIGTERM);
    sigprocmask(SIG_BLOCK, &block, &old);
    release_signal_handlers();
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The click that brings the window to the front counts as a click; and
    // a windowed game has no business turning the desktop's compositor off.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    bool ok = false;
    {
        const QuietStderr quiet("SDL_VIDEODRIVER");
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    if (ok && !shows_on_a_screen()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        ok = false;
    }
    if (ok) {
        state.window =
            SDL_CreateWindow("Varlo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (state.window != nullptr && !create_renderer()) {
        SDL_DestroyWindow(state.window);
        state.window = nullptr;
    }
    state.video_ok = state.window != nullptr;
    if (ok && !state.video_ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    install_signal_handlers();  // only where SDL did not take them
    sigprocmask(SIG_SETMASK, &old, nullptr);
    if (!state.video_ok) return false;

    SDL_SetWindowMinimumSize(state.window, W / 2, H / 2);
    const int k = desktop_scale(0, 0);
    SDL_SetWindowSize(state.window, W * k, H * k);
    SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(state.window)), &mode) ==
            0 &&
        mode.refresh_rate > 0) {
        state.frame_ms = static_cast<std::uint32_t>(std::max(1, 1000 / mode.refresh_rate));
    }
    return true;
}

void close_video() {
    close_audio();
    if (state.window == nullptr) return;
    destroy_renderer();
    SDL_DestroyWindow(state.window);
    state.window = nullptr;
    state.shown = false;
    state.fullscreen = false;
    state.video_ok = false;
    state.video_tried = false;  // a later initgraph opens a new window
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    install_signal_handlers();
}

bool screen_needs_present() {
    if (!state.shown || state.renderer == nullptr) return false;
    if (!state.presented) return true;
    if (bgi::screen_generation() != state.presented_generation) return true;
    const bool visible = pointer_visible();
    if (visible != state.presented_pointer) return true;
    return visible &&
           (state.pointer_x != state.presented_x || state.pointer_y != state.presented_y);
}

void present() {
    if (!state.shown || state.renderer == nullptr) return;
    const bool visible = pointer_visible();
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(state.texture, nullptr, &pixels, &pitch) == 0) {
        auto* out = static_cast<std::uint32_t*>(pixels);
        const int pitch_px = pitch / 4;
        bgi::screen_to_xrgb8888(out, pitch_px);
        if (visible) draw_pointer(out, pitch_px, state.pointer_x, state.pointer_y);
        SDL_UnlockTexture(state.texture);
    }
    int ow = W, oh = H;
    SDL_GetRendererOutputSize(state.renderer, &ow, &oh);
    const Rect r = letterbox(ow, oh);
    const SDL_Rect dst{r.x, r.y, r.w, r.h};
    SDL_SetRenderDrawColor(state.renderer, 0, 0, 0, 255);
    SDL_RenderClear(state.renderer);
    SDL_RenderCopy(state.renderer, state.texture, nullptr, &dst);
    SDL_RenderPresent(state.renderer);

    state.presented = true;
    state.presented_generation = bgi::screen_generation();
    state.presented_pointer = visible;
    state.presented_x = state.pointer_x;
    state.presented_y = state.pointer_y;
    state.last_present_ms = SDL_GetTicks64();
}

void window_changed() {
    state.presented = false;
}

void renderer_lost() {
    destroy_renderer();
    create_renderer();
    window_changed();
}

void toggle_fullscreen() {
    if (state.window == nullptr) return;
    if (!state.fullscreen) {
        SDL_GetWindowSize(state.window, &state.windowed_w, &state.windowed_h);
        if (SDL_SetWindowFullscreen(state.window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) {
            state.fullscreen = true;
        }
    } else {
        SDL_SetWindowFullscreen(state.window, 0);
        state.fullscreen = false;
        // The window comes back at the size it had before.
        if (state.windowed_w > 0) {
            SDL_SetWindowSize(state.window, state.windowed_w, state.windowed_h);
        }
    }
    window_changed();
}

}  // namespace sdl

namespace backend {

bool display_present() {
    return sdl::open_video();
}

void display_open() {
    using namespace sdl;
    if (!open_video() || state.shown) return;
    SDL_ShowWindow(state.window);
    // With the frame known, check that the whole scale still fits with it.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(state.window, &top, &left, &bottom, &right) == 0 &&
        top + bottom + left + right > 0) {
        int w = 0, h = 0;
        SDL_GetWindowSize(state.window, &w, &h);
        const int k = desktop_scale(left + right, top + bottom);
        if (w != W * k || h != H * k) {
            SDL_SetWindowSize(state.window, W * k, H * k);
            SDL_SetWindowPosition(state.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    // Our own arrow stands in for the desktop's pointer over the window,
    // where the desktop's pointer already is.
    SDL_ShowCursor(SDL_DISABLE);
    if (SDL_GetMouseFocus() == state.window) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        move_pointer(mx, my);
    }
    SDL_StartTextInput();
    state.shown = true;
    state.presented = false;
    state.last_poll_active = true;
    open_audio();
}

void display_close() {
    sdl::close_video();
}

}  // namespace backend

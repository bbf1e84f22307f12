// The window: opened hidden when the program asks whether there is a display,
// shown by initgraph, switched to fullscreen and back, and presented through
// its own pixels (SDL's window surface) only when the screen or the pointer
// changed, sending only the rectangles that did.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/present/frame.h"
#include "platform/sdl/band_notice.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

void install_signal_handlers();  // signals.cpp
void release_signal_handlers();

namespace {

constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;

// SDL's window surface is the window's own pixels in memory (shared memory
// with the X server, a DIB on Windows). Asked for plainly it may instead go
// through an OpenGL renderer, which on a machine without a GPU driver is a
// software rasteriser costing a core under pointer motion; a player who
// wants that can still ask for it with SDL_FRAMEBUFFER_ACCELERATION.
void prefer_plain_window_pixels() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

void release_surfaces() {
    if (state.converter != nullptr) SDL_FreeSurface(state.converter);
    state.converter = nullptr;
    state.surface = nullptr;  // SDL's own, freed with the window
    present::frame_invalidate(state.frame);
}

// Where the frame is drawn: the window's pixels when they are 0x00RRGGBB,
// otherwise a surface of that format beside them (nullptr on failure).
SDL_Surface* drawing_surface(SDL_Surface* window_pixels) {
    if (window_pixels->format->format == SDL_PIXELFORMAT_RGB888) return window_pixels;
    SDL_Surface*& c = state.converter;
    if (c != nullptr && (c->w != window_pixels->w || c->h != window_pixels->h)) {
        SDL_FreeSurface(c);
        c = nullptr;
    }
    if (c == nullptr) {
        c = SDL_CreateRGBSurfaceWithFormat(0, window_pixels->w, window_pixels->h, 32,
                                           SDL_PIXELFORMAT_RGB888);
    }
    return c;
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
    if (state.window != nullptr) {
        prefer_plain_window_pixels();
        set_window_icon(state.window);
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
        state.gate.frame_ns = 1000000000 / mode.refresh_rate;
    }
    return true;
}

void close_video() {
    close_audio();
    if (state.window == nullptr) return;
    save_window_place();
    release_surfaces();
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
    return present::screen_needs_present(state.gate, state.shown, state.pointer_x, state.pointer_y);
}

void present() {
    using namespace present;
    if (!state.shown) return;
    const PresentNow now = present_begin(state.gate, state.pointer_x, state.pointer_y);

    SDL_Surface* pixels = SDL_GetWindowSurface(state.window);
    if (pixels != state.surface) {
        // New pixels (the window was resized, or first shown): all anew.
        state.surface = pixels;
        frame_invalidate(state.frame);
    }
    if (pixels == nullptr) return;
    SDL_Surface* target = drawing_surface(pixels);
    if (target == nullptr || SDL_LockSurface(target) != 0) {
        frame_invalidate(state.frame);
        return;
    }
    const Rect picture = picture_place(target->w, target->h, state.scaling);
    auto* target_pixels = static_cast<std::uint32_t*>(target->pixels);
    const FrameRects changed =
        frame_update(state.frame, bgi::screen_pixels(), bgi::palette_rgb(), now.pointer,
                     FrameTarget{target_pixels, target->pitch / 4, target->w, target->h, picture},
                     now.screen_may_differ);
    // A notice goes with a whole frame (the bands drawn black again): one
    // comes and goes by drawing everything anew.
    const bool whole_frame =
        changed.count == 1 && changed.rect[0].w == target->w && changed.rect[0].h == target->h;
    BandNotice notice;
    if (state.fullscreen && whole_frame &&
        band_notice_layout(band_notice_text(), target->w, target->h, picture, notice)) {
        band_notice_draw(notice, target_pixels, target->pitch / 4);
    }
    SDL_UnlockSurface(target);
    if (changed.count == 0) return;  // nothing visible changed: no present

    std::array<SDL_Rect, FRAME_MAX_RECTS> rects{};
    for (int i = 0; i < changed.count; ++i) {
        const Rect& r = changed.rect[i];
        rects[i] = SDL_Rect{r.x, r.y, r.w, r.h};
        if (target != pixels) {
            SDL_Rect to = rects[i];  // the blit may change it
            SDL_BlitSurface(target, &rects[i], pixels, &to);
        }
    }
    if (SDL_UpdateWindowSurfaceRects(state.window, rects.data(), changed.count) != 0) {
        frame_invalidate(state.frame);
    }
    present_sent(state.gate, monotonic_ns());
}

void window_changed() {
    present::present_all_again(state.gate);
    present::frame_invalidate(state.frame);
}

void toggle_fullscreen() {
    if (state.window == nullptr) return;
    if (!state.fullscreen) {
        remember_windowed_place();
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

void toggle_fill() {
    if (state.window == nullptr) return;
    int w = 0, h = 0;
    if (state.surface != nullptr) {
        w = state.surface->w;
        h = state.surface->h;
    } else {
        SDL_GetWindowSizeInPixels(state.window, &w, &h);
    }
    // What shows now decides: a filled picture goes back to whole factors,
    // whole factors go to the filled picture.
    const Rect now = picture_place(w, h, state.scaling);
    const Rect whole = letterbox(w, h);
    const bool filled = now.w != whole.w || now.h != whole.h;
    state.scaling = filled ? Scaling::WHOLE : Scaling::FILL;
    const Rect next = picture_place(w, h, state.scaling);
    std::string notice;
    if (next.w >= W && next.w % W == 0 && next.h == H * (next.w / W)) {
        notice = "Varlo - picture at " + std::to_string(next.w / W) + "x, every pixel square";
    } else {
        notice =
            "Varlo - picture filled to " + std::to_string(next.w) + " x " + std::to_string(next.h);
    }
    show_title_notice(notice, NOTICE_NS);
    window_changed();
    // The picture moved under the pointer.
    if (SDL_GetMouseFocus() == state.window) {
        int mx = 0, my = 0;
        SDL_GetMouseState(&mx, &my);
        move_pointer(mx, my);
    }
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
    restore_window_place();  // where the player left it last time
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
    present::present_all_again(state.gate);
    state.last_poll_active = true;
    open_audio();
}

void display_close() {
    sdl::close_video();
}

}  // namespace backend

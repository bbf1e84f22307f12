// Input and waiting: every poll takes in the window's events (keys into the
// keyboard buffer, the pointer's position and buttons) and presents a changed
// screen; a poll that finds nothing new twice in a row sleeps in the event
// wait, and pauses wait in it too, so a waiting game uses no CPU.
#include <time.h>

#include <algorithm>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/input/keys.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/sdl_state.h"

namespace sdl {

namespace {

// With nothing at all changing, the wait still wakes now and then, so a
// program that looks at the clock between polls is never stuck for long.
constexpr int IDLE_WAIT_MS = 1000;

int named_key(SDL_Keycode sym) {
    if (sym > 0 && sym < 128) {
        switch (sym) {
            case SDLK_RETURN:
                return KEY_ENTER;
            case SDLK_BACKSPACE:
                return KEY_BACKSPACE;
            case SDLK_TAB:
                return KEY_TAB;
            case SDLK_ESCAPE:
                return KEY_ESCAPE;
            case SDLK_DELETE:
                return KEY_DELETE;
            default:
                return sym;
        }
    }
    switch (sym) {
        case SDLK_KP_ENTER:
            return KEY_KP_ENTER;
        case SDLK_UP:
            return KEY_UP;
        case SDLK_DOWN:
            return KEY_DOWN;
        case SDLK_LEFT:
            return KEY_LEFT;
        case SDLK_RIGHT:
            return KEY_RIGHT;
        case SDLK_HOME:
            return KEY_HOME;
        case SDLK_END:
            return KEY_END;
        case SDLK_PAGEUP:
            return KEY_PAGE_UP;
        case SDLK_PAGEDOWN:
            return KEY_PAGE_DOWN;
        case SDLK_INSERT:
            return KEY_INSERT;
        case SDLK_KP_0:
            return KEY_KP_0;
        case SDLK_KP_1:
            return KEY_KP_1;
        case SDLK_KP_2:
            return KEY_KP_2;
        case SDLK_KP_3:
            return KEY_KP_3;
        case SDLK_KP_4:
            return KEY_KP_4;
        case SDLK_KP_5:
            return KEY_KP_5;
        case SDLK_KP_6:
            return KEY_KP_6;
        case SDLK_KP_7:
            return KEY_KP_7;
        case SDLK_KP_8:
            return KEY_KP_8;
        case SDLK_KP_9:
            return KEY_KP_9;
        case SDLK_KP_PERIOD:
            return KEY_KP_PERIOD;
        case SDLK_F1:
            return KEY_F1;
        case SDLK_F2:
            return KEY_F2;
        case SDLK_F3:
            return KEY_F3;
        case SDLK_F4:
            return KEY_F4;
        case SDLK_F5:
            return KEY_F5;
        case SDLK_F6:
            return KEY_F6;
        case SDLK_F7:
            return KEY_F7;
        case SDLK_F8:
            return KEY_F8;
        case SDLK_F9:
            return KEY_F9;
        case SDLK_F10:
            return KEY_F10;
        case SDLK_F11:
            return KEY_F11;
        case SDLK_F12:
            return KEY_F12;
        default:
            return KEY_NONE;
    }
}

unsigned modifiers(Uint16 mod) {
    unsigned m = 0;
    if (mod & KMOD_SHIFT) m |= MOD_SHIFT;
    if (mod & KMOD_CTRL) m |= MOD_CTRL;
    if (mod & KMOD_ALT) m |= MOD_ALT;
    if (mod & KMOD_NUM) m |= MOD_NUM_LOCK;
    return m;
}

void key_down(const SDL_KeyboardEvent& key) {
    const int k = named_key(key.keysym.sym);
    if (k == KEY_NONE) return;
    const KeyAction a = translate_key(k, modifiers(key.keysym.mod));
    switch (a.kind) {
        case KeyAction::CODE:
            dos::key_buffer_push(a.code);
            break;
        case KeyAction::EXTENDED:
            dos::key_buffer_push_extended(a.code);
            break;
        // The window's own keys never reach the game, and do not repeat.
        case KeyAction::TOGGLE_FULLSCREEN:
            if (!key.repeat) toggle_fullscreen();
            break;
        case KeyAction::TOGGLE_FILL:
            if (!key.repeat) toggle_fill();
            break;
        case KeyAction::SCREENSHOT:
            if (!key.repeat) save_screenshot();
            break;
        case KeyAction::NOTHING:
            break;
    }
}

unsigned button_bit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1u;
        case SDL_BUTTON_RIGHT:
            return 2u;
        case SDL_BUTTON_MIDDLE:
            return 4u;
        default:
            return 0u;
    }
}

// Takes in the waiting events without waiting, the pads' too when they are
// due to be read. True when anything came in.
bool pump_events() {
    expire_title_notice();
    pads_read();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        any = true;
        handle_event(e);
    }
    return any;
}

void take_signal() {
    if (signal_close) dos::request_close();
}

void sleep_ns(std::int64_t ns) {
    if (ns <= 0) return;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    nanosleep(&ts, nullptr);  // a signal cuts it short, which is what we want
}

// Nanoseconds until the next present may be made: presents are at most one
// a display frame.
std::int64_t ns_until_present_due() {
    return present::ns_until_present_due(state.gate, monotonic_ns());
}

// The event wait counts whole milliseconds: rounded up, so it never wakes early.
int whole_ms(std::int64_t ns) {
    return static_cast<int>(std::min<std::int64_t>((ns + 999999) / 1000000, 1000000));
}

// Presents a changed screen when a frame has passed since the last present.
bool present_if_due() {
    if (!screen_needs_present() || ns_until_present_due() > 0) return false;
    present();
    return true;
}

// Sleeps until the pending present falls due, then takes in what came
// meanwhile and presents. Pointer motion only moves what the present will
// show, so it need not wake the program: a thousand moves a second cost one
// wake-up a frame. A button, a key or a window event is left to the program
// first (nothing is presented), and its answer is presented at once by the
// next poll, the present being due by then: a click still reaches the screen
// within a frame.
void wait_for_present() {
    sleep_ns(ns_until_present_due());  // a signal cuts it short
    take_signal();
    bool input = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        input = input || e.type != SDL_MOUSEMOTION;
        handle_event(e);
    }
    take_signal();
    if (input || dos::close_requested()) return;
    present_if_due();  // unless a signal cut the sleep short
}

// Sleeps in the event wait for at most ms; an event that comes is taken in
// with those behind it. True when one came.
bool wait_for_event(int ms) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, pads_wait_ms(ms)) == 0) {
        take_signal();
        // The wait may have ended for the pads' next reading.
        return pump_events();
    }
    handle_event(e);
    pump_events();
    take_signal();
    return true;
}

}  // namespace

void move_pointer(int wx, int wy) {
    if (state.window == nullptr) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(state.window, &ww, &wh);
    // The picture is laid out in the window's pixels, which a high-DPI
    // display has more of than window units.
    int ow = ww, oh = wh;
    if (state.surface != nullptr) {
        ow = state.surface->w;
        oh = state.surface->h;
    }
    const Point p = window_to_screen(wx, wy, ww, wh, ow, oh, state.scaling);
    state.pointer_x = p.x;
    state.pointer_y = p.y;
}

void handle_event(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            dos::request_close();
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    dos::request_close();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // A button held while the window lost the keyboard would
                    // otherwise stay down for ever.
                    button_change(state.buttons, 0, state.pointer_x, state.pointer_y);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    window_changed();
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            window_changed();  // where SDL draws the window's pixels through a renderer
            break;
        case SDL_KEYDOWN:
            key_down(e.key);
            break;
        case SDL_TEXTINPUT: {
            const int code = text_code(e.text.text);
            if (code >= 0) dos::key_buffer_push(code);
            break;
        }
        case SDL_MOUSEMOTION:
            move_pointer(e.motion.x, e.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            move_pointer(e.button.x, e.button.y);
            const unsigned bit = button_bit(e.button.button);
            if (bit == 0) break;
            const unsigned live = e.type == SDL_MOUSEBUTTONDOWN ? state.buttons.live | bit
                                                                : state.buttons.live & ~bit;
            button_change(state.buttons, live, state.pointer_x, state.pointer_y);
            break;
        }
        default:
            pad_event(e);
            break;
    }
}

}  // namespace sdl

namespace backend {

bool pointer_present() {
    if (!sdl::open_video()) return false;
    sdl::open_pads();  // a pad drives the same pointer
    return true;
}

PointerState pointer_state() {
    using namespace sdl;
    state.pointer_read = true;
    const ButtonRead r = button_read(state.buttons, state.pointer_x, state.pointer_y);
    return PointerState{r.x, r.y, r.buttons};
}

void poll_input() {
    using namespace sdl;
    take_signal();
    if (!state.shown) {
        // No window: nothing can come in but a signal, so a program waiting
        // for a key in text mode must not spin.
        if (!state.last_poll_active) sleep_ns(20'000'000);
        state.last_poll_active = false;
        return;
    }
    audio_idle_check();
    bool active = pump_events();
    pads_move_pointer();
    // Button changes the program is reading one by one: keep going.
    if (state.pointer_read && button_changes_waiting(state.buttons)) active = true;
    state.pointer_read = false;
    // A key still in the buffer is input the program is about to take (getch
    // looks for events before it takes one): never sleep on it.
    if (!dos::key_buffer_empty()) active = true;
    const bool may_wait = !state.busy_poll && !dos::close_requested();
    bool presented = present_if_due();
    if (!presented && screen_needs_present() && !active && may_wait) {
        // The program drew, or the pointer moved, within a frame of the last
        // present: the rest of the frame is slept out in the event wait.
        wait_for_present();
        presented = true;  // or input came first, which is as active
    }
    if (presented) active = true;
    if (!active && !state.last_poll_active && may_wait) {
        // Nothing came in since the poll before this one either: the program
        // waits for input. First its idle work, a slice at a time, as long
        // as nothing comes in meanwhile.
        while (!active && dos::do_idle_work()) {
            take_signal();
            active = pump_events() || dos::close_requested();
            present_if_due();
        }
    }
    if (!active && !state.last_poll_active && may_wait) {
        // Then sleep until an event comes and take it in at once, so a
        // click is seen by this very poll.
        // A pushed stick moves the pointer a little every frame.
        active = wait_for_event(
            title_notice_wait_ms(pads_moving() ? whole_ms(state.gate.frame_ns) : IDLE_WAIT_MS));
        pads_move_pointer();
        audio_idle_check();
        if (present_if_due()) active = true;
    }
    state.last_poll_active = active;
}

void pause_ms(unsigned ms) {
    using namespace sdl;
    const std::int64_t deadline = monotonic_ns() + std::int64_t{ms} * 1000000;
    // Events keep coming in while the program pauses; button changes wait in
    // their queue for the program's reads.
    for (;;) {
        take_signal();
        if (present::close_pending()) return;
        audio_idle_check();
        if (state.shown) {
            pump_events();
            pads_move_pointer();
            present_if_due();
        }
        const std::int64_t left = deadline - monotonic_ns();
        if (left <= 0) break;
        int wait_ms = static_cast<int>(left / 1000000);
        if (screen_needs_present()) wait_ms = std::min(wait_ms, whole_ms(ns_until_present_due()));
        if (!state.shown || wait_ms <= 0) {
            // Without events to wait for, or for the last fraction of a
            // millisecond (the event wait counts whole ones): plain sleep.
            sleep_ns(std::min<std::int64_t>(left, wait_ms <= 0 ? 1000000 : 20'000'000));
            continue;
        }
        SDL_WaitEventTimeout(nullptr, pads_wait_ms(title_notice_wait_ms(wait_ms)));
    }
    state.last_poll_active = true;
}

std::int64_t wall_time() {
    return static_cast<std::int64_t>(::time(nullptr));
}

void text_out(const char* text) {
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace backend

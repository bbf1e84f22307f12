// The browser backend: the screen goes to the page's canvas through the frame
// the window uses too (only the rectangles that changed), presented in the
// page's animation frame (so at most once a display frame), the
// page's pointer and keys come in through its event queue, waits yield to the
// browser (Asyncify) and sleep until an event or the deadline, and the
// speaker is a square wave in Web Audio. The page's side is library_varlo.js.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "platform/backend.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/input/button_queue.h"
#include "platform/input/pad.h"
#include "platform/keyboard.h"
#include "platform/present/frame.h"
#include "platform/present/gate.h"
#include "platform/program.h"
#include "platform/web/web.h"

// The page's functions (library_varlo.js).
extern "C" {
// Sleeps until an input event arrives or ms have passed; yields to the browser.
// for_input: the program waits for the player (not a pause of its own).
void varlo_wait(int ms, int for_input);
// The oldest waiting event: its kind (0 when none), ints[0..2] and, for a
// key, its name.
int varlo_next_event(int* ints, char* name, int name_size);
// The page calls varlo_frame in its next animation frame.
void varlo_request_frame();
// The canvas's pixels (640 x 480, R, G, B, A bytes) changed in count
// rectangles, each x, y, width, height: the page paints them now.
void varlo_present(const void* rgba, const int* rects, int count);
void varlo_display(int shown);
void varlo_speaker(int hertz);
void varlo_text(const char* line);
void varlo_show_deal(double number);
// The few words of a finished game's verdict, shown under the picture ("": none).
void varlo_show_verdict(const char* words);
void varlo_persist();
// The game waits for typed text (1) or no longer (0): on a touch screen the
// page brings up the on-screen keyboard.
void varlo_text_entry(int on);
}

namespace web {

namespace {

constexpr int W = bgi::SCREEN_WIDTH;
constexpr int H = bgi::SCREEN_HEIGHT;

// The page's event kinds (library_varlo.js).
enum EventKind {
    NO_EVENT = 0,
    KEY = 1,
    MOVE = 2,
    BUTTON = 3,
    BLUR = 4,
    WAKE = 5,
    PAD_BUTTON = 6,    // ints[0] an input::PadButton, ints[1] 1 down, 0 up
    PAD_STICK = 7,     // ints[0], ints[1]: the left stick, -32768..32767
    POINTER_HIDE = 8,  // a finger was lifted: no arrow until the pointer moves
};

// With nothing at all happening, a waiting poll still wakes now and then, so
// a program that looks at the clock between polls is never stuck for long.
// Every event of the page wakes it at once, and nothing the game shows while
// it waits for the player depends on the clock: in a page, where each wake
// costs the browser a turn of the whole program, now and then is 10 s.
constexpr int IDLE_WAIT_MS = 10000;
// A busy program gives the browser a turn at least this often, so the page
// paints and takes input.
constexpr double YIELD_EVERY_MS = 16.0;
// Polls after a key came in during which the program is taken to be about
// to read it.
constexpr int KEY_POLLS = 4;
// A pushed stick moves the pointer a little every display frame.
constexpr double FRAME_MS = 1000.0 / 60.0;

struct WebState {
    bool shown = false;
    int pointer_x = W / 2, pointer_y = H / 2;
    // After a touch the drawn arrow is left out (the game's pointer stays
    // where the finger was); a mouse or pen moving brings it back.
    bool arrow_hidden = false;
    input::ButtonQueue buttons{};
    bool pointer_read = false;
    bool last_poll_active = true;
    // What the canvas shows, and whether the page's next animation frame
    // presents.
    present::PresentGate gate{};
    present::Frame frame{};
    bool frame_requested = false;
    double last_yield_ms = 0;
    // The page is going away: the program is put away in one go, without
    // giving the browser a turn (it would not come back).
    bool leaving = false;
    // The keyboard buffer as the last poll saw it, and the polls since it
    // last changed.
    int last_keys = -1;
    int polls_since_keys = 0;
    // What the page was last told about the game waiting for typed text.
    bool text_entry = false;
    // The pads' left stick.
    input::PadMotion pad{};
};
WebState state;

// The canvas's pixels as the frame last drew them.
std::array<std::uint32_t, W * H> canvas;

bool screen_needs_present() {
    return present::screen_needs_present(state.gate, state.shown, state.pointer_x, state.pointer_y);
}

void present() {
    const present::PresentNow now =
        present::present_begin(state.gate, state.pointer_x, state.pointer_y);
    const std::array<std::uint32_t, 16> palette = canvas_palette(bgi::palette_rgb());
    present::PointerSpot pointer = now.pointer;
    pointer.visible = pointer.visible && !state.arrow_hidden;
    const present::FrameRects changed = present::frame_update(
        state.frame, bgi::screen_pixels(), palette, pointer,
        present::FrameTarget{canvas.data(), W, W, H, present::Rect{0, 0, W, H}},
        now.screen_may_differ);
    if (changed.count == 0) return;
    std::array<int, 4 * present::FRAME_MAX_RECTS> rects{};
    for (int i = 0; i < changed.count; ++i) {
        const present::Rect& r = changed.rect[i];
        rects[4 * i] = r.x;
        rects[4 * i + 1] = r.y;
        rects[4 * i + 2] = r.w;
        rects[4 * i + 3] = r.h;
    }
    varlo_present(canvas.data(), rects.data(), changed.count);
}

// A changed screen is presented in the page's next animation frame: at most
// once a display frame, and with what the screen and the pointer are by
// then, however often the program polls meanwhile.
void request_present() {
    if (state.frame_requested || !screen_needs_present()) return;
    state.frame_requested = true;
    varlo_request_frame();
}

void wait(int ms, bool for_input = false) {
    if (state.leaving) return;
    varlo_wait(std::max(0, ms), for_input ? 1 : 0);
    state.last_yield_ms = emscripten_get_now();
}

// The arrow left out or drawn again: the next present shows it so.
void show_arrow(bool shown) {
    if (state.arrow_hidden != shown) return;
    state.arrow_hidden = !shown;
    present::present_all_again(state.gate);
}

int clamp_x(int x) {
    return std::clamp(x, 0, W - 1);
}
int clamp_y(int y) {
    return std::clamp(y, 0, H - 1);
}

// Takes in the page's waiting events. True when any came in.
bool pump_events() {
    bool any = false;
    std::array<int, 3> ints{};
    std::array<char, 32> name{};
    for (;;) {
        const int kind = varlo_next_event(ints.data(), name.data(), static_cast<int>(name.size()));
        if (kind == NO_EVENT) break;
        any = true;
        switch (kind) {
            case KEY: {
                Keystroke k{};
                if (!translate_browser_key(name.data(), static_cast<unsigned>(ints[0]), k)) break;
                if (k.extended) {
                    dos::key_buffer_push_extended(k.code);
                } else {
                    dos::key_buffer_push(k.code);
                }
                break;
            }
            case MOVE:
                state.pointer_x = clamp_x(ints[0]);
                state.pointer_y = clamp_y(ints[1]);
                show_arrow(true);
                break;
            case POINTER_HIDE:
                show_arrow(false);
                break;
            case BUTTON: {
                show_arrow(true);
                state.pointer_x = clamp_x(ints[0]);
                state.pointer_y = clamp_y(ints[1]);
                // ints[2]: the button's bit, negative for a release.
                const unsigned bit = static_cast<unsigned>(ints[2] < 0 ? -ints[2] : ints[2]);
                const unsigned live =
                    ints[2] > 0 ? state.buttons.live | bit : state.buttons.live & ~bit;
                input::button_change(state.buttons, live, state.pointer_x, state.pointer_y);
                break;
            }
            case BLUR:
                // A button held while the page lost the keyboard would
                // otherwise stay down for ever.
                input::button_change(state.buttons, 0, state.pointer_x, state.pointer_y);
                break;
            case PAD_BUTTON: {
                show_arrow(true);  // a pad drives the arrow
                const int b = std::clamp(ints[0], 0, static_cast<int>(input::PAD_OTHER));
                input::pad_button(static_cast<input::PadButton>(b), ints[1] != 0, state.pointer_x,
                                  state.pointer_y, state.buttons);
                break;
            }
            case PAD_STICK: {
                show_arrow(true);
                input::pad_stick(state.pad, ints[0], ints[1],
                                 static_cast<std::int64_t>(emscripten_get_now()));
                break;
            }
            default:  // WAKE: only a nudge (a close asked for)
                break;
        }
    }
    return any;
}

// A pushed stick moves the pointer for the time since it last did.
void pad_move_pointer() {
    input::pad_follow(state.pad, static_cast<std::int64_t>(emscripten_get_now()), state.pointer_x,
                      state.pointer_y);
}

// The page hears when the game starts or stops waiting for typed text.
void follow_text_entry() {
    const bool wanted = dos::text_entry_active();
    if (wanted == state.text_entry) return;
    state.text_entry = wanted;
    varlo_text_entry(wanted ? 1 : 0);
}

}  // namespace

}  // namespace web

// The page's animation frame: the events waiting are taken in (the pointer
// moves that do not wake the program: it does nothing with them but show
// them), and what changed is presented now.
extern "C" EMSCRIPTEN_KEEPALIVE void varlo_frame() {
    web::state.frame_requested = false;
    web::pump_events();
    if (web::screen_needs_present()) web::present();
}

// Where the game's pointer is, as y * 640 + x: for the page's tests of the
// pads, which steer it as a player's eye would.
extern "C" EMSCRIPTEN_KEEPALIVE int varlo_pointer_position() {
    return web::state.pointer_y * bgi::SCREEN_WIDTH + web::state.pointer_x;
}

// The page asks the program to end as a closed window does (the page is
// going away): the game is put away at its next poll or pause.
extern "C" EMSCRIPTEN_KEEPALIVE void varlo_request_close() {
    web::state.leaving = true;
    dos::request_close();
}

namespace backend {

bool display_present() {
    return true;
}

void display_open() {
    using namespace web;
    if (state.shown) return;
    varlo_display(1);
    state.shown = true;
    present::present_all_again(state.gate);
    state.last_poll_active = true;
}

void display_close() {
    using namespace web;
    if (!state.shown) return;
    state.shown = false;
    varlo_display(0);
}

bool pointer_present() {
    return true;
}

PointerState pointer_state() {
    using namespace web;
    state.pointer_read = true;
    const input::ButtonRead r = input::button_read(state.buttons, state.pointer_x, state.pointer_y);
    return PointerState{r.x, r.y, r.buttons};
}

void poll_input() {
    using namespace web;
    follow_text_entry();
    bool active = pump_events();
    pad_move_pointer();
    // Button changes the program is reading one by one: keep going.
    if (state.pointer_read && input::button_changes_waiting(state.buttons)) active = true;
    state.pointer_read = false;
    request_present();
    // A key that came in lately is input the program has yet to read (kbhit
    // and getch poll again before they take it): no sleeping then. A key
    // left unread for several polls (a wait for the mouse alone) does not
    // keep the page busy.
    const int keys = dos::key_buffer_room() * 2 + (dos::key_buffer_empty() ? 1 : 0);
    if (keys != state.last_keys) {
        state.last_keys = keys;
        state.polls_since_keys = 0;
    } else if (state.polls_since_keys < KEY_POLLS) {
        ++state.polls_since_keys;
    }
    if (!dos::key_buffer_empty() && state.polls_since_keys < KEY_POLLS) active = true;
    if (!active && !state.last_poll_active && !dos::close_requested()) {
        // Nothing came in since the poll before this one either: the program
        // waits for input. Whatever it wrote meanwhile goes to the browser's
        // storage, then the page sleeps until an event comes (and presents
        // in its animation frame meanwhile).
        varlo_persist();
        // First the program's idle work, a slice at a time, the page given
        // its turn after each, as long as nothing comes in meanwhile.
        while (!active && dos::do_idle_work()) {
            wait(0);
            active = pump_events() || dos::close_requested();
        }
        if (!active) {
            // A pushed stick moves the pointer a little every frame.
            wait(input::pad_moving(state.pad) ? static_cast<int>(FRAME_MS) : IDLE_WAIT_MS, true);
            active = pump_events();
        }
        pad_move_pointer();
        request_present();
    } else if (emscripten_get_now() - state.last_yield_ms >= YIELD_EVERY_MS) {
        // A busy program: let the page paint and take its events.
        wait(0);
    }
    state.last_poll_active = active;
}

void pause_ms(unsigned ms) {
    using namespace web;
    if (state.leaving) return;  // nobody is left to see or hear it
    const double deadline = emscripten_get_now() + ms;
    for (;;) {
        pump_events();
        pad_move_pointer();
        if (present::close_pending()) break;
        request_present();
        const double left = deadline - emscripten_get_now();
        if (left <= 0) {
            // Even a program that pauses for nothing gives the page its turns.
            if (emscripten_get_now() - state.last_yield_ms >= YIELD_EVERY_MS) wait(0);
            break;
        }
        // An event wakes the wait early; the loop sleeps on to the deadline.
        wait(static_cast<int>(left + 0.999));
    }
    state.last_poll_active = true;
}

std::int64_t wall_time() {
    return static_cast<std::int64_t>(emscripten_date_now() / 1000.0);
}

void speaker(unsigned hertz) {
    varlo_speaker(static_cast<int>(std::min(hertz, 20000u)));
}

void text_out(const char* text) {
    varlo_text(text);
}

void show_deal(std::int64_t number) {
    varlo_show_deal(static_cast<double>(number));
}

void show_verdict(const char* words) {
    varlo_show_verdict(words);
}

}  // namespace backend

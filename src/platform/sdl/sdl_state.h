// The windowed backend's state, shared by its files: the window and what was
// last presented in it, the pointer, the idle bookkeeping and the audio
// device. One instance, sdl::state; only files in this folder include SDL.
#pragma once

#include <SDL.h>

#include <csignal>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/input/button_queue.h"
#include "platform/present/frame.h"
#include "platform/present/gate.h"
#include "platform/sdl/scale.h"
#include "platform/sdl/window.h"

namespace sdl {

// The backend speaks the input vocabulary it shares with the browser (keys,
// button queue, pointer picture) unqualified.
using namespace input;

struct SdlState {
    // The display: tried once; a failure means "no VGA adapter".
    bool video_tried = false;
    bool video_ok = false;
    SDL_Window* window = nullptr;
    // The window's own pixels (SDL's window surface), and a 32-bit surface
    // of the same size to draw into when the window's pixels are of another
    // format, blitted over at each present.
    SDL_Surface* surface = nullptr;
    SDL_Surface* converter = nullptr;
    bool shown = false;  // between display_open and display_close
    bool fullscreen = false;
    int windowed_w = 0, windowed_h = 0;  // the window's size before fullscreen
    Scaling scaling = Scaling::AUTO;     // Ctrl+F11 switches, window.conf keeps it

    // What the window shows, so an unchanged screen is not presented again
    // and a changed one sends only what changed; the gate on monotonic_ns.
    present::Frame frame;
    present::PresentGate gate;

    // The pointer: where it is now, in screen pixels, and the button changes
    // the program has still to read.
    int pointer_x = bgi::SCREEN_WIDTH / 2, pointer_y = bgi::SCREEN_HEIGHT / 2;
    ButtonQueue buttons;
    bool pointer_read = false;  // the program read the pointer since the last poll

    // Idle: whether the previous poll took in anything; the busy variant
    // (VARLO_BUSY_POLL=1) never waits, for measuring what waiting saves.
    bool busy_poll = false;
    bool last_poll_active = true;

    // The speaker.
    bool audio_tried = false;
    bool audio_ready = false;     // a sound device was found
    SDL_AudioDeviceID audio = 0;  // open now (let go while long silent)
    int audio_rate = 48000;
};
extern SdlState state;

// Set by the handler of SIGINT, SIGTERM, SIGHUP and SIGQUIT; polls turn it
// into a close request.
extern volatile std::sig_atomic_t signal_close;

// window.cpp: see window.h

// events.cpp
void handle_event(const SDL_Event& event);
void move_pointer(int wx, int wy);  // the pointer to a window position

// audio.cpp
void open_audio();
void close_audio();
void audio_idle_check();  // lets a long-silent device go

// screenshot.cpp
void save_screenshot();

// window.cpp: Ctrl+F11, from whole factors to the filled picture or back,
// with a notice of which.
void toggle_fill();

// window_icon.cpp: the game's icon on the window.
void set_window_icon(SDL_Window* window);

// window_memory.cpp: the window's size, fullscreen and position kept between
// runs. restore when the window is shown, remember before it goes
// fullscreen, save before it is destroyed.
void restore_window_place();
void remember_windowed_place();
void save_window_place();

// pads.cpp: game pads as the pointer. pad_event takes a pad's event (true
// when it was one); while a stick is pushed the pointer moves at each poll.
// pads_read reads the pads when it is time (true when it did: their changes
// wait as events); pads_wait_ms shortens a wait of ms to the next reading
// that is due while the window has the focus.
void open_pads();
void close_pads();
bool pad_event(const SDL_Event& event);
bool pads_read();
int pads_wait_ms(int ms);
bool pads_moving();
void pads_move_pointer();

// title.cpp: the title the window should have now, and setting it; a notice
// shown in its place for ns nanoseconds, taken down by expire_title_notice
// (called as events are taken in), whose wait title_notice_wait_ms bounds.
inline constexpr std::int64_t NOTICE_NS = 2'000'000'000;  // how long a notice shows
std::string window_title();
std::string band_notice_text();  // the notice without the title's "Varlo - "; "" when none
void apply_window_title();
void show_title_notice(const std::string& text, std::int64_t ns);
void expire_title_notice();
int title_notice_wait_ms(int ms);

// While one lives, standard error goes nowhere: the system's display and
// sound libraries print their probing failures there (no Wayland, no ALSA
// card), which say nothing to a player. Not when the driver was chosen by
// hand through env_name (SDL_VIDEODRIVER, SDL_AUDIODRIVER): then they help.
// At start-up: a standard stream that came closed is opened on /dev/null,
// so no file the game opens later (the X connection, a saved game) takes
// its number and receives the lines meant for it; a broken pipe does not
// end the program (SIGPIPE ignored): a line nobody reads is dropped; nor
// does a file-size limit (SIGXFSZ ignored): a write past it fails, as on a
// full disk, the old file stays and the player is told.
void reserve_standard_streams();

class QuietStderr {
public:
    explicit QuietStderr(const char* env_name);
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

// A monotonic clock in nanoseconds.
std::int64_t monotonic_ns();

}  // namespace sdl

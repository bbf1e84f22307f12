// What a backend provides under the platform layer: the display, the pointer,
// incoming keys, time, the speaker and text output. Exactly one backend is
// linked into a program: sdl/ for the game, web/ for the browser build,
// headless/ for tests and the runner.
// Nothing here is called by game code; the platform's own files call it.
#pragma once

#include <cstdint>

namespace backend {

// detectgraph: is there a VGA screen to show? (sdl: a window can be opened.)
bool display_present();
// initgraph / closegraph: start and stop showing the screen memory.
void display_open();
void display_close();

// mouse_driver_installed: is there a pointer at all?
bool pointer_present();
struct PointerState {
    int x, y;          // screen pixels, 0..639 and 0..479
    unsigned buttons;  // bit 0 left, bit 1 right, bit 2 middle
};
PointerState pointer_state();

// Called by every pointer read, kbhit and getch: takes in waiting input (keys
// go to the keyboard buffer with dos::key_buffer_push) and shows a changed
// screen. A backend may block here for input when the program polls again
// without anything having changed, which is how a waiting game stays idle.
void poll_input();

// delay and sleep: wait this long, showing a changed screen meanwhile.
void pause_ms(unsigned ms);
// time(): seconds since 1970 (virtual in the headless backend).
std::int64_t wall_time();

// The speaker: a square wave at hertz, 0 for silence.
void speaker(unsigned hertz);

// puts: a line of text and a line break on the text screen.
void text_out(const char* text);

// The deal of the game on the board (dos::DEAL_NONE: none), for the title.
void show_deal(std::int64_t number);
// Words for the title after the deal ("" for none): a finished game's verdict.
void show_verdict(const char* words);

}  // namespace backend

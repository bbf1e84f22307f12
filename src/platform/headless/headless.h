// The scripted backend: input from a script of clicks and keys, a virtual
// clock that pauses advance at once, a log of the speaker's tones and PNG
// snapshots of the screen. Used by the tests and by varlo-headless.
//
// In a unit test, start a script, then call the game's functions directly;
// they poll and consume the script. When the script runs out while the code
// still waits for input (IDLE_POLLS polls in a row find nothing more to
// deliver and no key waiting), dos::ProgramEnd{3} is thrown out of the poll:
//
//     headless::start_text("click 100 200\nkey 27\n");
//     EXPECT_THROW(run_the_dialog(), dos::ProgramEnd);  // or check its result
//
// Each command takes effect at a poll, one command a poll, once the program
// has seen the one before: a pointer command when the program has read the
// pointer after it; a key command when the program has taken all its keys
// and polled once more (so it acts on the last key where the pointer was);
// wait, snap, close and rename at once. A snap also waits for the key buffer to be
// empty and for the program to be waiting (SNAP_SETTLE_POLLS polls in a row
// without anything new), so it shows the dialog that a command opened rather
// than the screen at the dialog's first look at the keys. `idle` waits the
// same way and does nothing else: keys after it reach the dialog that the
// command before opened, not the look that throws typed-ahead keys away.
//
// start() resets the backend and the platform's services (keyboard buffer,
// pointer driver level, close request and handler, random seed); the screen
// and drawing state belong to the graphics library (bgi::reset_for_tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace headless {

// One parsed script line.
struct Command {
    enum Kind {
        CLOCK,
        NOVGA,
        NOMOUSE,
        NOAUDIO,
        MOVE,
        DOWN,
        UP,
        CLICK,
        RCLICK,
        KEY,
        TYPE,
        WAIT,
        SNAP,
        CLOSE,
        IDLE,
        DEAL,
        ANALYSE,
        STEP,
        TITLE,
        RENAME
    };
    Kind kind = CLOCK;
    int line = 0;            // 1-based line number in the script
    int x = 0, y = 0;        // MOVE, CLICK, RCLICK
    std::vector<int> keys;   // KEY, TYPE: the codes as written (KEY: "0 72" is two codes)
    std::int64_t value = 0;  // WAIT: milliseconds; CLOCK: seconds since 1970; DEAL: the deal;
                             // STEP: how many steps
    std::string text;        // SNAP, TITLE: file name; RENAME: the file renamed
    std::string to;          // RENAME: its new name
};

struct Script {
    std::vector<Command> commands;
};

// Parses a whole script. On a line it cannot parse, answers false and puts
// "line N: <the line>: <what is wrong>" into error.
//
// `#` starts a comment at the start of a line or after a blank; `type` takes
// the rest of its line verbatim (after the one blank that follows the word),
// so a name may hold '#'. In `key`, a 0 and the code after it are one
// extended key (cursor and function keys).
bool parse_script(std::string_view text, Script& script, std::string& error);

// Resets the backend (clock, pointer at the screen's centre (320, 240) with
// no button down, keys, tones, the three start options) and the platform's
// services, and makes script the input of the program that runs next.
void start(const Script& script);
// The same from script text; a parse error aborts the test with its message.
void start_text(std::string_view text);

// One speaker tone: its frequency and how long it sounded, in virtual time.
struct Tone {
    unsigned hertz;
    std::int64_t ms;
};
// The tones so far; a tone still sounding counts until now.
std::vector<Tone> tones();
// The tones as the runner's --tones file writes them, "HERTZ MS" a line.
std::string tones_text();

// For tools and tests that draw without the game's start-up: registers the
// driver and both stroked fonts and enters graphics, as the game does; true
// when graphics runs. The graphics state starts afresh (bgi::reset_for_tests).
bool start_graphics();

// Virtual milliseconds since the program started.
std::int64_t now_ms();
// Called at every delay and sleep, before the virtual clock moves on, with the
// screen as the pause shows it (a notice that stands for a second, say); nullptr
// for none. start() keeps it.
using PauseHook = void (*)(unsigned ms);
void set_pause_hook(PauseHook hook);
// Writes the screen as a 640 x 480 palette PNG; false when it cannot be written.
bool write_snapshot(const char* path);
// True once every script command has been delivered.
bool script_done();

// How many consecutive polls the backend waits for the program to notice a
// command (to read the pointer after a pointer command, to take the keys of a
// key command) before it goes on anyway: a program that reads only keys
// never sees a pointer move, one that reads only the pointer never takes a key.
inline constexpr int PATIENCE = 1000;

// How many polls in a row the program may make with the script delivered and
// no key waiting before it counts as waiting for input that never comes.
// A program polls a few times on its way from one wait to the next (the wait
// for the buttons to be up after a key, say); a wait loop polls far more.
inline constexpr int IDLE_POLLS = 100;

// How many polls in a row without anything new make the program a waiting
// one for a snap: more than the few polls between two waits.
inline constexpr int SNAP_SETTLE_POLLS = 20;

// One step of delivery: a script command as the program meets it (a click is
// three steps: move, press, release).
struct Step {
    enum Kind { MOVE, PRESS, RELEASE, KEYS, WAIT, SNAP, CLOSE, IDLE, TITLE, RENAME };
    Kind kind = MOVE;
    int line = 0;
    int x = 0, y = 0;                  // MOVE
    unsigned button = 0;               // PRESS, RELEASE: 1 left, 2 right
    std::vector<dos::Keystroke> keys;  // KEYS
    std::int64_t ms = 0;               // WAIT
    std::string file;                  // SNAP, TITLE; RENAME: the file renamed
    std::string to;                    // RENAME: its new name
};

// The keys behind the runner's commands for the analysis: `analyse` presses
// the key that opens it, `step` the key that moves its replay on by one
// stone (the right arrow, an extended key).
inline constexpr int ANALYSE_KEY = 'a';
inline constexpr int REPLAY_STEP_SCAN = 77;
// Writes the window's title, as the game's window would show it now, and a
// line break; false when the file cannot be written.
bool write_title(const char* path);

// The backend's state; start() assigns a fresh one.
struct State {
    std::vector<Step> steps;
    std::size_t next = 0;              // the next step to deliver
    bool last_seen = true;             // the program has noticed the step delivered last
    bool pointer_read = false;         // the pointer was read since the last pointer step
    std::vector<dos::Keystroke> held;  // keys waiting for room in the buffer
    int stall = 0;                     // polls in a row without progress
    int idle_polls = 0;                // polls in a row with the script delivered
    std::size_t mark_next = 0;         // what progress compares against: the next step
    int mark_keys = 0;                 // and the keys not yet taken by the program
    int last_line = 0;                 // script line of the step delivered last

    std::int64_t start_seconds = 0;  // the clock at start
    std::int64_t now_ms = 0;         // virtual time since start
    int x = 320, y = 240;
    unsigned buttons = 0;
    bool vga = true, mouse = true, audio = true;
    bool display_open = false;
    std::int64_t deal_shown = -1;  // what the title would name (dos::DEAL_NONE)
    std::string verdict_shown;     // and the words it would add after the deal

    std::vector<Tone> tones;
    unsigned tone_hertz = 0;  // 0: silent
    std::int64_t tone_start = 0;
};
extern State state;

}  // namespace headless

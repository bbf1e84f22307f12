// The scripted backend: input from a script of clicks and keys, a virtual
// clock that pauses advance at once, a log of the speaker's tones and PNG
// snapshots of the screen. Used by the tests and by varlo-headless.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace headless {

// One parsed script line.
struct Command {
    enum Kind { CLOCK, NOVGA, NOMOUSE, NOAUDIO, MOVE, DOWN, UP, CLICK, RCLICK, KEY, TYPE, WAIT, SNAP, CLOSE };
    Kind kind;
    int line;                   // 1-based line number in the script
    int x = 0, y = 0;           // MOVE, CLICK, RCLICK
    std::vector<int> keys;      // KEY, TYPE
    std::int64_t value = 0;     // WAIT: milliseconds; CLOCK: seconds since 1970
    std::string text;           // SNAP: file name
};

struct Script {
    std::vector<Command> commands;
};

// Parses a whole script. On a line it cannot parse, answers false and puts
// "line N: <the line>: <what is wrong>" into error.
bool parse_script(std::string_view text, Script& script, std::string& error);

// Resets the backend (clock, pointer, keys, tones, the three start options)
// and makes script the input of the program that runs next.
void start(const Script& script);
// The same from script text; a parse error aborts the test with its message.
void start_text(std::string_view text);

// One speaker tone: its frequency and how long it sounded, in virtual time.
struct Tone {
    unsigned hertz;
    std::int64_t ms;
};
const std::vector<Tone>& tones();
// The tones as the runner's --tones file writes them, "HERTZ MS" a line.
std::string tones_text();

// Virtual milliseconds since the program started.
std::int64_t now_ms();
// Writes the screen as a 640 x 480 palette PNG; false when it cannot be written.
bool write_snapshot(const char* path);
// True once every script command has been delivered.
bool script_done();

}  // namespace headless

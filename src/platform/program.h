// How a program runs on the platform: its entry function, the hook that a
// closed window or a termination signal calls, the ends a backend can force
// (the window closed, a test script run out), and the work it does while it
// waits for the player.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dos {

// Thrown through the program's stack by abort_program; run_program catches it.
struct ProgramEnd {
    int status;
};
// Thrown from a poll or pause when a close was requested; run_program catches
// it and calls the close handler.
struct CloseRequest {};

using ProgramMain = int (*)();
using CloseHandler = void (*)();

// The game's entry point; exactly one is linked into each program.
int program_main();

// Bundled files the game draws itself (its stone sets), for a backend that
// would rather draw them than carry them: the browser, whose first visit
// downloads whatever is bundled, writes those its folder lacks before the
// game starts. The name of the one at index, "" past the last; its bytes,
// drawn on the screen, which the graphics' start clears. Defined by the game.
std::string drawn_file_name(int index);
std::vector<std::uint8_t> draw_file(int index);

// What ends the program when the window is closed (or SIGINT, SIGTERM,
// SIGHUP or SIGQUIT arrives): the handler runs after the program's stack has unwound from the
// poll or pause where the request was seen, and must not wait for input.
void set_close_handler(CloseHandler handler);

// Runs main and answers its exit status. A close request ends it through the
// close handler with status 0; a backend's forced end (a script run out)
// answers that end's status.
int run_program(ProgramMain main);

// For backends: ask for the program to close at its next poll or pause.
void request_close();
bool close_requested();
// For backends: end the program now with this status, without the close
// handler (thrown through the program's stack, so files are closed).
[[noreturn]] void abort_program(int status);

// Checked at every poll and pause: raises the pending close request, once;
// after that the request counts as handled, so the close handler may still
// pause and poll without being thrown out again.
void check_close_request();

// Work the program does while it waits for the player, a slice a call (a
// deal's par, worked out ahead): a backend about to sleep in its wait for
// input calls it again and again, as long as nothing comes in and it answers
// true (more is left). A slice must be short, as input waits for it. The
// scripted backend, whose input never keeps the program waiting, never calls
// it. nullptr for none.
using IdleWork = bool (*)();
void set_idle_work(IdleWork work);
// For backends: one slice of the idle work; false when none is left.
bool do_idle_work();

// The run's state; a test resets it by assigning a fresh value.
struct ProgramState {
    IdleWork idle_work = nullptr;
    CloseHandler close_handler = nullptr;
    bool close_requested = false;
    bool close_raised = false;  // the CloseRequest has been thrown
};
extern ProgramState program_state;

}  // namespace dos

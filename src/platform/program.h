// How a program runs on the platform: its entry function, the hook that a
// closed window or a termination signal calls, and the ends a backend can
// force (the window closed, a test script run out).
#pragma once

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

// The run's state; a test resets it by assigning a fresh value.
struct ProgramState {
    CloseHandler close_handler = nullptr;
    bool close_requested = false;
    bool close_raised = false;  // the CloseRequest has been thrown
};
extern ProgramState program_state;

}  // namespace dos

// How the program runs: its entry called under run_program, the close request
// a backend raises at the next poll or pause, the forced end of a run, and
// the work it leaves for its waits.
#include "platform/program.h"

namespace dos {

ProgramState program_state;

void set_close_handler(CloseHandler handler) {
    program_state.close_handler = handler;
}

int run_program(ProgramMain main) {
    try {
        return main();
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const CloseRequest&) {
        // The stack has unwound out of the poll or pause; now end the way a
        // confirmed Quit does.
    }
    try {
        if (program_state.close_handler) program_state.close_handler();
    } catch (const ProgramEnd& end) {
        return end.status;
    } catch (const CloseRequest&) {
        // Only raised once, so this cannot come; but never let it escape.
    }
    return 0;
}

void set_idle_work(IdleWork work) {
    program_state.idle_work = work;
}

bool do_idle_work() {
    return program_state.idle_work != nullptr && program_state.idle_work();
}

void request_close() {
    program_state.close_requested = true;
}

bool close_requested() {
    return program_state.close_requested;
}

void abort_program(int status) {
    throw ProgramEnd{status};
}

void check_close_request() {
    if (program_state.close_requested && !program_state.close_raised) {
        program_state.close_raised = true;
        throw CloseRequest{};
    }
}

}  // namespace dos

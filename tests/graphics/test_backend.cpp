// The backend the graphics tests link: only the display matters to them;
// the other services answer as a machine with nothing attached would.
#include "test_backend.h"

#include "platform/backend.h"

TestBackend test_backend;

namespace backend {

bool display_present() {
    return test_backend.display_present;
}
void display_open() {
    ++test_backend.opens;
}
void display_close() {
    ++test_backend.closes;
}

bool pointer_present() {
    return false;
}
PointerState pointer_state() {
    return {0, 0, 0};
}
void poll_input() {}
void pause_ms(unsigned) {}
std::int64_t wall_time() {
    return 0;
}
void speaker(unsigned) {}
void text_out(const char*) {}

}  // namespace backend

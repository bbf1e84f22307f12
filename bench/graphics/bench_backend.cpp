// The backend the graphics benchmarks link: a display that is always there
// and does nothing; the other services answer as an empty machine would.
#include "platform/backend.h"

namespace backend {

bool display_present() {
    return true;
}
void display_open() {}
void display_close() {}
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

// A stand-in backend for the graphics tests: a display that can be present or
// absent, and counters of how often it was opened and closed.
#pragma once

struct TestBackend {
    bool display_present = true;
    int opens = 0;
    int closes = 0;
};
extern TestBackend test_backend;

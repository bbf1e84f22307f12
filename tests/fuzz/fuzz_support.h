// What every fuzz target shares: a scratch folder of its own in memory, the
// headless backend with graphics started, and writing an input as a file.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// Once per process: moves into a fresh scratch folder (in /dev/shm when there
// is one, so the safe replace's flushes cost nothing), starts the headless
// backend and graphics with both stroked fonts.
void start_once();
// Before every input: the backend afresh with this script, graphics state reset.
void start_input(const char* script);
// Writes bytes as a file of the scratch folder, replacing what was there.
void write_file(const char* name, const std::uint8_t* data, std::size_t size);

}  // namespace fuzz

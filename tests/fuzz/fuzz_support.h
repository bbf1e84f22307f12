// What every fuzz target shares: a scratch folder of its own in memory, the
// headless backend with graphics started, and writing an input as a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

// Once per process: moves into a fresh scratch folder (in /dev/shm when there
// is one, so the safe replace's flushes cost nothing), starts the headless
// backend and graphics with both stroked fonts. The folder goes when the
// process exits normally. Paths given on the command line (corpus folders,
// the artifact prefix) must therefore be absolute.
void start_once();
// Before every input: the backend afresh with this script, graphics state
// and the toolkit's tables reset (a window left open by an input is gone).
void start_input(const char* script);
// Writes bytes as a file of the scratch folder, replacing what was there.
void write_file(const char* name, const std::uint8_t* data, std::size_t size);
// A whole stone set of 36 pictures of 44 x 49, picture k striped in two
// colours that depend on k and shift, as getimage would have saved them.
void test_set(std::vector<std::uint8_t>& bytes, int shift);

}  // namespace fuzz

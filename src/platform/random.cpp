// The pseudo-random generator of the DOS C library: a linear
// congruential generator whose sequence is the same on every platform.
#include "platform/dos.h"

namespace dos {

RandomState random_state;

void srand(unsigned seed) {
    random_state.seed = static_cast<std::uint32_t>(seed);
}

int rand() {
    random_state.seed = random_state.seed * 22695477u + 1u;  // modulo 2^32
    return static_cast<int>((random_state.seed >> 16) & 0x7FFFu);
}

}  // namespace dos

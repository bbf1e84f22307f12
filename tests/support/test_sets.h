// A stone set made on the spot for tests: 36 whole records in the file's
// layout, so no set file needs to be kept in the repository.
#pragma once

#include <cstdint>
#include <vector>

// Picture k is striped in colours of k and shift, never black; padding bits
// and slack are 0, as getimage writes them.
inline std::vector<std::uint8_t> striped_set(int shift) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 36; ++k) {
        for (int v : {43, 0, 48, 0}) bytes.push_back(static_cast<std::uint8_t>(v));
        for (int row = 0; row < 49; ++row) {
            const int colour = 1 + (k + shift + row / 7) % 15;
            for (int plane = 3; plane >= 0; --plane) {
                const bool on = ((colour >> plane) & 1) != 0;
                for (int b = 0; b < 5; ++b) bytes.push_back(on ? 0xFF : 0x00);
                bytes.push_back(on ? 0xF0 : 0x00);
            }
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

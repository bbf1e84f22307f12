// The generator must give the DOS C library's sequence, so a shuffle made from a
// seed is the same bag on every machine.
#include <gtest/gtest.h>

#include <array>

#include "platform/dos.h"

namespace {

struct Pinned {
    unsigned seed;
    std::array<int, 6> first;
};

// Worked out from state = state * 22695477 + 1 (mod 2^32), rand = bits 16..30.
const Pinned PINNED[] = {
    {1, {346, 130, 10982, 1090, 11656, 7117}},
    {12345, {15301, 24996, 10921, 23577, 19316, 10386}},
};

TEST(Random, PinnedSequences) {
    for (const Pinned& p : PINNED) {
        dos::srand(p.seed);
        for (int v : p.first) EXPECT_EQ(dos::rand(), v) << "seed " << p.seed;
    }
}

TEST(Random, UnseededIsSeedOne) {
    dos::random_state = dos::RandomState{};
    EXPECT_EQ(dos::rand(), 346);
}

TEST(Random, StaysInRangeAndReseedRepeats) {
    dos::srand(0xFFFFFFFFu);
    std::array<int, 1000> a{};
    for (int& v : a) {
        v = dos::rand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, dos::RAND_MAX_VALUE);
    }
    dos::srand(0xFFFFFFFFu);
    for (int v : a) ASSERT_EQ(dos::rand(), v);
}

}  // namespace

// patterns.set can be played without telling hue apart: in every simulated
// colour vision, any two colours of one symbol differ clearly in at least
// 150 pixels, and the symbols stand out at least as well as in lucky.set,
// whose colours are carried by hue alone and fail the same measure.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "colour_vision.h"
#include "platform/graphics.h"

namespace {

using namespace vision;

constexpr int MIN_PIXELS = 150;

std::vector<std::uint8_t> bundled(const char* name) {
    std::ifstream in(std::string(VARLO_BINARY_DIR) + "/data/" + name, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const char* const COLOURS[6] = {"red", "yellow", "green", "cyan", "blue", "magenta"};

// One line of the figures, as the test's output shows them.
void print_figures(const char* set, Vision v, const ClosestPair& pair,
                   const SymbolClarity& clarity) {
    std::printf("%-12s %-13s closest: %s and %s of symbol %d, %4d pixels; symbol: %5.1f\n", set,
                vision_name(v).c_str(), COLOURS[pair.colour_a], COLOURS[pair.colour_b], pair.symbol,
                pair.pixels, clarity.mean_difference);
}

}  // namespace

// The measure itself, on two colours the palette has: light red and light
// blue are the same grey, yellow and light green one colour to a
// deuteranope, light green and light cyan to a tritanope.
TEST(ColourVision, TellsThePaletteAsTheseVisionsSeeIt) {
    const auto rgb = bgi::palette_rgb();
    struct Case {
        Vision v;
        int a, b;
        bool clear;
    };
    const Case cases[] = {
        {NORMAL, 12, 9, true},    {GRAYSCALE, 12, 9, false},   {DEUTERANOPIA, 14, 10, false},
        {NORMAL, 14, 10, true},   {TRITANOPIA, 10, 11, false}, {PROTANOPIA, 10, 11, true},
        {GRAYSCALE, 0, 15, true}, {GRAYSCALE, 14, 15, false},  {PROTANOPIA, 14, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(vision_name(c.v) + " " + std::to_string(c.a) + "/" + std::to_string(c.b));
        EXPECT_EQ(delta_e(seen_as(rgb[c.a], c.v), seen_as(rgb[c.b], c.v)) >= CLEAR_DIFFERENCE,
                  c.clear);
    }
    // Grey stays grey in every vision, and white is L* 100.
    for (const Vision v : VISIONS) {
        EXPECT_NEAR(seen_as(0xFFFFFF, v).l, 100.0, 0.1) << vision_name(v);
        EXPECT_NEAR(seen_as(0x000000, v).l, 0.0, 1e-9) << vision_name(v);
    }
}

TEST(ColourBlindSet, EveryTwoColoursDifferInEveryVision) {
    const auto patterns = bundled("patterns.set");
    const auto lucky = bundled("lucky.set");
    ASSERT_EQ(patterns.size(), 42552u);
    ASSERT_EQ(lucky.size(), 42552u);
    int lucky_failures = 0;
    for (const Vision v : VISIONS) {
        SCOPED_TRACE(vision_name(v));
        const ClosestPair ours = closest_colours(patterns, v);
        const ClosestPair theirs = closest_colours(lucky, v);
        const SymbolClarity our_symbols = symbol_clarity(patterns, v);
        const SymbolClarity their_symbols = symbol_clarity(lucky, v);
        print_figures("patterns.set", v, ours, our_symbols);
        print_figures("lucky.set", v, theirs, their_symbols);
        EXPECT_GE(ours.pixels, MIN_PIXELS)
            << COLOURS[ours.colour_a] << " and " << COLOURS[ours.colour_b] << " of symbol "
            << ours.symbol;
        EXPECT_GE(our_symbols.mean_difference, their_symbols.mean_difference)
            << "picture " << our_symbols.picture;
        lucky_failures += theirs.pixels < MIN_PIXELS;
    }
    // lucky.set tells its colours by hue alone: deuteranopia, tritanopia and
    // grayscale each lose a pair of them, which this measure is here to catch.
    EXPECT_EQ(lucky_failures, 3);
}

// The pattern leaves every symbol as it is in lucky.set: the same shape.
TEST(ColourBlindSet, KeepsTheSymbolsOfLucky) {
    const auto patterns = bundled("patterns.set");
    const auto lucky = bundled("lucky.set");
    for (int k = 0; k < 36; ++k) {
        Picture ours{}, theirs{};
        ASSERT_TRUE(picture_of(patterns, k, ours));
        ASSERT_TRUE(picture_of(lucky, k, theirs));
        EXPECT_EQ(symbol_mask(ours), symbol_mask(theirs)) << "picture " << k;
    }
}

// The screen memory as the backends and tests see it: the pixels, the
// change counter, the fixed palette and the conversion to 32-bit pixels.
#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/graphics_internal.h"

namespace bgi {
namespace {

// The standard 16-colour VGA palette.
constexpr std::array<std::uint32_t, 16> PALETTE = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// One channel of the palette, for the sixteen-lane table look-up.
constexpr std::array<std::uint8_t, 16> channel(int shift) {
    std::array<std::uint8_t, 16> c{};
    for (int i = 0; i < 16; ++i) c[i] = static_cast<std::uint8_t>(PALETTE[i] >> shift);
    return c;
}
constexpr std::array<std::uint8_t, 16> BLUES = channel(0);
constexpr std::array<std::uint8_t, 16> GREENS = channel(8);
constexpr std::array<std::uint8_t, 16> REDS = channel(16);

// Sixteen pixels at a time: each channel is a byte shuffle of its palette
// column, then the channels are interleaved into 0x00RRGGBB words.
__attribute__((target("ssse3"))) void convert_ssse3(const std::uint8_t* in, std::uint32_t* out,
                                                    int pitch) {
    const __m128i blue = _mm_loadu_si128(reinterpret_cast<const __m128i*>(BLUES.data()));
    const __m128i green = _mm_loadu_si128(reinterpret_cast<const __m128i*>(GREENS.data()));
    const __m128i red = _mm_loadu_si128(reinterpret_cast<const __m128i*>(REDS.data()));
    const __m128i low = _mm_set1_epi8(0x0F);
    const __m128i zero = _mm_setzero_si128();
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        const std::uint8_t* i = in + y * SCREEN_WIDTH;
        auto* o = reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(y) * pitch);
        for (int x = 0; x < SCREEN_WIDTH; x += 16, i += 16, o += 4) {
            const __m128i v =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(i)), low);
            const __m128i b = _mm_shuffle_epi8(blue, v);
            const __m128i g = _mm_shuffle_epi8(green, v);
            const __m128i r = _mm_shuffle_epi8(red, v);
            const __m128i bg_lo = _mm_unpacklo_epi8(b, g), bg_hi = _mm_unpackhi_epi8(b, g);
            const __m128i r_lo = _mm_unpacklo_epi8(r, zero), r_hi = _mm_unpackhi_epi8(r, zero);
            _mm_storeu_si128(o, _mm_unpacklo_epi16(bg_lo, r_lo));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(bg_lo, r_lo));
            _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(bg_hi, r_hi));
            _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(bg_hi, r_hi));
        }
    }
}

const bool HAS_SSSE3 = __builtin_cpu_supports("ssse3");
#define VARLO_X86_KERNELS 1
#endif

}  // namespace

const std::uint8_t* screen_pixels() {
    return graphics.screen.data();
}

std::uint32_t screen_generation() {
    return graphics.generation;
}

std::span<const std::uint32_t, 16> palette_rgb() {
    return PALETTE;
}

// Runs for every presented frame: a table look-up a pixel.
void screen_to_xrgb8888(std::uint32_t* out, int pitch) {
    const std::uint8_t* in = graphics.screen.data();
#ifdef VARLO_X86_KERNELS
    if (HAS_SSSE3 && detail::vector_paths) {
        convert_ssse3(in, out, pitch);
        return;
    }
#endif
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        std::uint32_t* o = out + static_cast<std::ptrdiff_t>(y) * pitch;
        const std::uint8_t* i = in + y * SCREEN_WIDTH;
        for (int x = 0; x < SCREEN_WIDTH; ++x) o[x] = PALETTE[i[x] & 15];
    }
}

}  // namespace bgi

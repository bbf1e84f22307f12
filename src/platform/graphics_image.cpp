// Saving and restoring screen areas in the planar image layout of the stone
// pictures: width - 1 and height - 1 (16-bit little-endian), then per row
// four plane rows, plane 3 first, leftmost pixel in bit 7, then 2 bytes slack.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/graphics_internal.h"

namespace bgi {

static_assert(std::endian::native == std::endian::little,
              "the eight-pixel loads below assume little-endian memory");

namespace {

constexpr std::size_t HEADER_BYTES = 4;
constexpr std::size_t SLACK_BYTES = 2;
constexpr std::uint64_t LOW_BITS = 0x0101010101010101ULL;

// Bytes of one image row: four plane rows of ceil(w / 8) bytes.
std::size_t row_bytes(long long width) {
    return 4 * static_cast<std::size_t>((width + 7) / 8);
}

unsigned long long full_size(long long width, long long height) {
    return HEADER_BYTES + row_bytes(width) * static_cast<unsigned long long>(height) + SLACK_BYTES;
}

// A plane byte spread out to eight pixels, the plane's bit in each: bit 7
// becomes the lowest byte (the leftmost pixel on the screen).
template <int Plane>
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            if (b & (0x80 >> i)) v |= std::uint64_t{1} << (8 * i + Plane);
        }
        t[b] = v;
    }
    return t;
}
constexpr std::array<std::uint64_t, 256> SPREAD0 = make_spread<0>();
constexpr std::array<std::uint64_t, 256> SPREAD1 = make_spread<1>();
constexpr std::array<std::uint64_t, 256> SPREAD2 = make_spread<2>();
constexpr std::array<std::uint64_t, 256> SPREAD3 = make_spread<3>();

// The opposite: bit `plane` of eight pixel bytes gathered into one plane
// byte, leftmost pixel in bit 7.
inline std::uint8_t gather(std::uint64_t pixels, int plane) {
    return static_cast<std::uint8_t>((((pixels >> plane) & LOW_BITS) * 0x8040201008040201ULL) >>
                                     56);
}

inline std::uint64_t spread(const std::uint8_t* p3, std::size_t plane_bytes, std::size_t b) {
    return SPREAD3[p3[b]] | SPREAD2[p3[plane_bytes + b]] | SPREAD1[p3[2 * plane_bytes + b]] |
           SPREAD0[p3[3 * plane_bytes + b]];
}

template <int Op>
inline std::uint64_t combine(std::uint64_t dst, std::uint64_t src) {
    if constexpr (Op == XOR_PUT) return dst ^ src;
    if constexpr (Op == OR_PUT) return dst | src;
    if constexpr (Op == AND_PUT) return dst & src;
    if constexpr (Op == NOT_PUT) return ~src & (LOW_BITS * 0x0F);
    if constexpr (Op == COPY_PUT) return src;
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VARLO_X86_KERNELS 1

// One plane's two bytes spread over sixteen lanes; a lane keeps the plane's
// value where its pixel's bit is set.
__attribute__((target("ssse3"))) inline __m128i plane_ssse3(__m128i v, __m128i pick, __m128i bit,
                                                            int value) {
    const __m128i spread = _mm_shuffle_epi8(v, pick);
    const __m128i set = _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
    return _mm_and_si128(set, _mm_set1_epi8(static_cast<char>(value)));
}

// The same two directions thirty-two pixels at a time where the processor
// has AVX2; what they leave over goes sixteen at a time.
__attribute__((target("avx2"))) inline __m256i plane_avx2(__m256i v, __m256i pick, __m256i bit,
                                                          int value) {
    const __m256i spread = _mm256_shuffle_epi8(v, pick);
    const __m256i set = _mm256_cmpeq_epi8(_mm256_and_si256(spread, bit), bit);
    return _mm256_and_si256(set, _mm256_set1_epi8(static_cast<char>(value)));
}

// Whole groups of 32 image columns from `first` while they end by `end`,
// written to the screen from index `at`; answers where it stopped.
__attribute__((target("avx2"))) long long copy_quads_avx2(const std::uint8_t* p3,
                                                          std::size_t plane_bytes, long long first,
                                                          long long end, std::uint8_t* out) {
    const __m256i bit = _mm256_set_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128,
                                        1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    // Plane 3's four bytes are bytes 0-3 of each lane, plane 2's 4-7 and so on;
    // the low lane shows the first two of them, the high lane the last two.
    const __m256i pick3 = _mm256_set_epi8(3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1,
                                          1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i four = _mm256_set1_epi8(4);
    const __m256i pick2 = _mm256_add_epi8(pick3, four);
    const __m256i pick1 = _mm256_add_epi8(pick2, four);
    const __m256i pick0 = _mm256_add_epi8(pick1, four);
    const std::uint8_t* p2 = p3 + plane_bytes;
    const std::uint8_t* p1 = p2 + plane_bytes;
    const std::uint8_t* p0 = p1 + plane_bytes;
    for (; first + 32 <= end; first += 32, out += 32) {
        const auto b = static_cast<std::size_t>(first / 8);
        int a3, a2, a1, a0;
        std::memcpy(&a3, p3 + b, 4);
        std::memcpy(&a2, p2 + b, 4);
        std::memcpy(&a1, p1 + b, 4);
        std::memcpy(&a0, p0 + b, 4);
        const __m256i v = _mm256_broadcastsi128_si256(_mm_setr_epi32(a3, a2, a1, a0));
        const __m256i pixels = _mm256_or_si256(
            _mm256_or_si256(plane_avx2(v, pick3, bit, 8), plane_avx2(v, pick2, bit, 4)),
            _mm256_or_si256(plane_avx2(v, pick1, bit, 2), plane_avx2(v, pick0, bit, 1)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), pixels);
    }
    return first;
}

// Thirty-two screen pixels into four bytes of each plane row: one byte mask
// per plane of the pixels shifted so that the plane's bit is each byte's top
// bit. Answers how many plane bytes it filled.
__attribute__((target("avx2"))) std::size_t get_quads_avx2(const std::uint8_t* src,
                                                           std::size_t plane_bytes,
                                                           long long pixels_on_screen,
                                                           std::uint8_t* out) {
    // Each run of eight pixels reversed, so that a byte mask comes out in the
    // plane bytes' own order with the leftmost pixel in each byte's top bit.
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    std::size_t byte = 0;
    for (; byte + 4 <= plane_bytes && static_cast<long long>(byte) * 8 + 32 <= pixels_on_screen;
         byte += 4, src += 32) {
        const __m256i v =
            _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src)), reverse);
        const int b3 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 4));
        const int b2 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 5));
        const int b1 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 6));
        const int b0 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 7));
        std::memcpy(out + byte, &b3, 4);
        std::memcpy(out + plane_bytes + byte, &b2, 4);
        std::memcpy(out + 2 * plane_bytes + byte, &b1, 4);
        std::memcpy(out + 3 * plane_bytes + byte, &b0, 4);
    }
    return byte;
}

const bool HAS_AVX2 = __builtin_cpu_supports("avx2");

// Copies rows r0..r1 - 1, columns c0..c1 - 1 of an image (already cut to the
// screen) with its column 0 at screen column x, sixteen pixels at a time;
// the groups cut by an edge are merged into the screen under a lane mask.
// This is the path of every stone picture and every restored area.
__attribute__((target("ssse3"))) void copy_rows_ssse3(const std::uint8_t* data,
                                                      std::size_t plane_bytes, long long x,
                                                      long long y, long long c0, long long c1,
                                                      long long r0, long long r1) {
    const __m128i bit = _mm_set_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i pick3 = _mm_set_epi8(1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i pick2 = _mm_set_epi8(3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2);
    const __m128i pick1 = _mm_set_epi8(5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4);
    const __m128i pick0 = _mm_set_epi8(7, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6);
    const __m128i lane = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    std::uint8_t* screen = graphics.screen.data();
    constexpr long long SCREEN_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT;
    const long long whole0 = (c0 + 15) / 16 * 16;  // first group wholly visible
    const long long whole1 = c1 / 16 * 16;         // end of the wholly visible groups
    auto spread16 = [&](const std::uint8_t* p3, std::size_t b, bool second) {
        std::uint64_t u = 0;
        for (std::size_t pl = 0; pl < 4; ++pl) {
            const std::uint8_t* p = p3 + pl * plane_bytes + b;
            u |= std::uint64_t{p[0]} << (16 * pl);
            if (second) u |= std::uint64_t{p[1]} << (16 * pl + 8);
        }
        return u;
    };
    for (long long r = r0; r < r1; ++r) {
        const std::uint8_t* p3 = data + static_cast<std::size_t>(r) * 4 * plane_bytes;
        const long long base = (y + r) * SCREEN_WIDTH + x;  // screen index of image column 0
        const std::uint8_t* p2 = p3 + plane_bytes;
        const std::uint8_t* p1 = p2 + plane_bytes;
        const std::uint8_t* p0 = p1 + plane_bytes;
        long long first = whole0;
        // Narrow rows, such as a stone picture's, gain nothing from the wide path.
        if (HAS_AVX2 && whole1 - first >= 64) {
            first = copy_quads_avx2(p3, plane_bytes, first, whole1, screen + (base + first));
        }
        for (; first < whole1; first += 16) {
            const auto b = static_cast<std::size_t>(first / 8);
            std::uint16_t a3, a2, a1, a0;
            std::memcpy(&a3, p3 + b, 2);
            std::memcpy(&a2, p2 + b, 2);
            std::memcpy(&a1, p1 + b, 2);
            std::memcpy(&a0, p0 + b, 2);
            const std::uint64_t u = a3 | (std::uint64_t{a2} << 16) | (std::uint64_t{a1} << 32) |
                                    (std::uint64_t{a0} << 48);
            const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(u));
            const __m128i pixels = _mm_or_si128(
                _mm_or_si128(plane_ssse3(v, pick3, bit, 8), plane_ssse3(v, pick2, bit, 4)),
                _mm_or_si128(plane_ssse3(v, pick1, bit, 2), plane_ssse3(v, pick0, bit, 1)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + (base + first)), pixels);
        }
        // The cut groups at either end of the row.
        const long long g_first = c0 / 16 * 16, g_last = (c1 - 1) / 16 * 16;
        for (int end = 0; end < 2; ++end) {
            const long long first = end == 0 ? g_first : g_last;
            if (end == 1 && g_last == g_first) break;
            if (first >= c0 && first + 16 <= c1) continue;  // whole, done above
            const auto b = static_cast<std::size_t>(first / 8);
            // A group's second byte may lie past a plane row that ends on an
            // odd byte; it is never shown, so it is read as 0.
            const __m128i v =
                _mm_cvtsi64_si128(static_cast<long long>(spread16(p3, b, b + 1 < plane_bytes)));
            const __m128i pixels = _mm_or_si128(
                _mm_or_si128(plane_ssse3(v, pick3, bit, 8), plane_ssse3(v, pick2, bit, 4)),
                _mm_or_si128(plane_ssse3(v, pick1, bit, 2), plane_ssse3(v, pick0, bit, 1)));
            const long long at = base + first;
            const long long from = std::max(first, c0) - first;
            const long long to = std::min(first + 16, c1) - first;
            if (at >= 0 && at + 16 <= SCREEN_BYTES) {
                const __m128i keep =
                    _mm_or_si128(_mm_cmplt_epi8(lane, _mm_set1_epi8(static_cast<char>(from))),
                                 _mm_cmpgt_epi8(lane, _mm_set1_epi8(static_cast<char>(to - 1))));
                const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(screen + at));
                const __m128i out =
                    _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, pixels));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(screen + at), out);
            } else {
                alignas(16) std::uint8_t tmp[16];
                _mm_store_si128(reinterpret_cast<__m128i*>(tmp), pixels);
                std::memcpy(screen + (at + from), tmp + from, static_cast<std::size_t>(to - from));
            }
        }
    }
}

// Sixteen screen pixels into two bytes of each plane row, in the same way;
// wide rows go thirty-two at a time first. Answers how many plane bytes it
// filled.
__attribute__((target("ssse3"))) std::size_t get_pairs_ssse3(const std::uint8_t* src,
                                                             std::size_t plane_bytes,
                                                             long long pixels_on_screen,
                                                             std::uint8_t* out) {
    const __m128i reverse = _mm_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    std::size_t byte = 0;
    if (HAS_AVX2 && pixels_on_screen >= 64) {
        byte = get_quads_avx2(src, plane_bytes, pixels_on_screen, out);
        src += 8 * byte;
    }
    for (; byte + 2 <= plane_bytes && static_cast<long long>(byte) * 8 + 16 <= pixels_on_screen;
         byte += 2, src += 16) {
        const __m128i v =
            _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)), reverse);
        const auto b3 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 4)));
        const auto b2 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 5)));
        const auto b1 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 6)));
        const auto b0 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_slli_epi16(v, 7)));
        std::memcpy(out + byte, &b3, 2);
        std::memcpy(out + plane_bytes + byte, &b2, 2);
        std::memcpy(out + 2 * plane_bytes + byte, &b1, 2);
        std::memcpy(out + 3 * plane_bytes + byte, &b0, 2);
    }
    return byte;
}

const bool HAS_SSSE3 = __builtin_cpu_supports("ssse3");

bool use_ssse3() {
    return HAS_SSSE3 && detail::vector_paths;
}
#endif

// Draws rows r0..r1 - 1, columns c0..c1 - 1 of an image (both already cut to
// the screen) with its column 0 at screen column x: eight pixels at a time
// where a whole plane byte is visible, pixel by pixel in the cut bytes at
// the two ends of a row.
template <int Op>
void put_rows(const std::uint8_t* data, std::size_t plane_bytes, long long x, long long y,
              long long c0, long long c1, long long r0, long long r1) {
    const auto whole0 = static_cast<std::size_t>((c0 + 7) / 8);  // first whole byte
    const auto whole1 = static_cast<std::size_t>(c1 / 8);        // after the last whole byte
    const auto cut0 = static_cast<std::size_t>(c0 / 8);
    const auto cut1 = static_cast<std::size_t>((c1 - 1) / 8);
    for (long long r = r0; r < r1; ++r) {
        const std::uint8_t* p3 = data + static_cast<std::size_t>(r) * 4 * plane_bytes;
        std::uint8_t* dst = detail::row(static_cast<int>(y + r));
        auto put_cut = [&](std::size_t b) {
            const std::uint64_t pixels = spread(p3, plane_bytes, b);
            const long long first = static_cast<long long>(b) * 8;
            const long long from = std::max(first, c0), to = std::min(first + 8, c1);
            for (long long c = from; c < to; ++c) {
                std::uint8_t& d = dst[x + c];
                d = static_cast<std::uint8_t>(combine<Op>(d, (pixels >> (8 * (c - first))) & 0xFF) &
                                              0x0F);
            }
        };
        if (cut0 < whole0) put_cut(cut0);
        std::uint8_t* out = dst + (x + static_cast<long long>(whole0) * 8);
        std::size_t b = whole0;
        for (; b < whole1; ++b, out += 8) {
            std::uint64_t pixels = spread(p3, plane_bytes, b);
            if constexpr (Op != COPY_PUT && Op != NOT_PUT) {
                std::uint64_t old;
                std::memcpy(&old, out, 8);
                pixels = combine<Op>(old, pixels);
            } else {
                pixels = combine<Op>(0, pixels);
            }
            std::memcpy(out, &pixels, 8);
        }
        if (cut1 >= whole1 && (cut1 != cut0 || cut0 >= whole0)) put_cut(cut1);
    }
}

void normalise(int& left, int& top, int& right, int& bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    normalise(left, top, right, bottom);
    const unsigned long long size = full_size(static_cast<long long>(right) - left + 1,
                                              static_cast<long long>(bottom) - top + 1);
    return size >= 0x10000 ? IMAGE_TOO_LARGE : static_cast<unsigned>(size);
}

// Pixels outside the screen are saved as colour 0. An area needs a buffer of
// its full size; the 64 KB limit of imagesize does not apply to a buffer
// that is big enough.
void getimage(int left, int top, int right, int bottom, std::span<std::uint8_t> buffer) {
    normalise(left, top, right, bottom);
    const long long width = static_cast<long long>(right) - left + 1;
    const long long height = static_cast<long long>(bottom) - top + 1;
    if (width > 0x10000 || height > 0x10000 || buffer.size() < full_size(width, height)) return;

    std::uint8_t* out = buffer.data();
    out[0] = static_cast<std::uint8_t>(width - 1);
    out[1] = static_cast<std::uint8_t>((width - 1) >> 8);
    out[2] = static_cast<std::uint8_t>(height - 1);
    out[3] = static_cast<std::uint8_t>((height - 1) >> 8);
    out += HEADER_BYTES;
    const std::size_t plane_bytes = row_bytes(width) / 4;

    // Whole plane bytes read eight pixels straight from the screen; the
    // bytes at the area's right end and at the screen's edges go pixel by
    // pixel, and the padding bits past the area's width are 0.
    const long long area_end = left + width;
    const long long fast_end = std::min<long long>(area_end, SCREEN_WIDTH);
    for (long long r = 0; r < height; ++r, out += 4 * plane_bytes) {
        const long long y = top + r;
        if (y < 0 || y >= SCREEN_HEIGHT) {
            std::memset(out, 0, 4 * plane_bytes);
            continue;
        }
        const std::uint8_t* src = detail::row(static_cast<int>(y));
        std::size_t byte = 0;
#ifdef VARLO_X86_KERNELS
        if (use_ssse3() && left >= 0) {
            byte = get_pairs_ssse3(src + left, plane_bytes, fast_end - left, out);
        }
#endif
        for (; byte < plane_bytes; ++byte) {
            const long long x = left + static_cast<long long>(byte) * 8;
            std::uint64_t pixels = 0;
            if (x >= 0 && x + 8 <= fast_end) {
                std::memcpy(&pixels, src + x, 8);
            } else {
                std::array<std::uint8_t, 8> part{};
                for (int i = 0; i < 8; ++i) {
                    const long long px = x + i;
                    if (px >= 0 && px < fast_end) part[i] = src[px];
                }
                std::memcpy(&pixels, part.data(), 8);
            }
            out[byte] = gather(pixels, 3);
            out[plane_bytes + byte] = gather(pixels, 2);
            out[2 * plane_bytes + byte] = gather(pixels, 1);
            out[3 * plane_bytes + byte] = gather(pixels, 0);
        }
    }
    out[0] = 0;
    out[1] = 0;
}

// Only whole rows that the buffer holds are drawn: a header claiming more
// rows than the bytes carry draws the rows that are there, and a row wider
// than the whole buffer draws nothing.
void putimage(int x, int y, std::span<const std::uint8_t> buffer, int op) {
    detail::touch();
    if (buffer.size() < HEADER_BYTES) return;
    const std::uint8_t* in = buffer.data();
    const long long width = (in[0] | (in[1] << 8)) + 1;
    const long long height = (in[2] | (in[3] << 8)) + 1;
    const std::size_t bytes_per_row = row_bytes(width);
    const std::size_t plane_bytes = bytes_per_row / 4;
    const long long rows_held =
        static_cast<long long>((buffer.size() - HEADER_BYTES) / bytes_per_row);
    const long long rows = std::min(height, rows_held);

    // Visible part of the image, in image coordinates.
    const long long c0 = std::max(0LL, -static_cast<long long>(x));
    const long long c1 = std::min(width, static_cast<long long>(SCREEN_WIDTH) - x);  // exclusive
    const long long r0 = std::max(0LL, -static_cast<long long>(y));
    const long long r1 = std::min(rows, static_cast<long long>(SCREEN_HEIGHT) - y);  // exclusive
    if (c0 >= c1 || r0 >= r1) return;

    const std::uint8_t* data = in + HEADER_BYTES;
    switch (op) {
        case XOR_PUT:
            put_rows<XOR_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
        case OR_PUT:
            put_rows<OR_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
        case AND_PUT:
            put_rows<AND_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
        case NOT_PUT:
            put_rows<NOT_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
        default:
#ifdef VARLO_X86_KERNELS
            if (use_ssse3()) {
                copy_rows_ssse3(data, plane_bytes, x, y, c0, c1, r0, r1);
                break;
            }
#endif
            put_rows<COPY_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
    }
}

}  // namespace bgi

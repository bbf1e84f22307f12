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

bool detail::wide_vector_paths = true;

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

constexpr long long SCREEN_BYTES = static_cast<long long>(SCREEN_WIDTH) * SCREEN_HEIGHT;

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

// A whole row of an area from its first pixel `src` at screen index `at`,
// with `visible` pixels on the screen, into the row's four plane rows:
// thirty-two pixels at a time, and the pixels left over in one more group
// whose lanes past them are cleared, so that the padding bits are 0. The
// left-over group goes first: its plane rows' four-byte stores may run into
// the start of the next plane row, which is written afterwards. Only in the
// area's last row (`last_row`) would plane 0's run past the record, so that
// one is stored byte by byte. Answers how many plane bytes it filled.
__attribute__((target("avx2"))) std::size_t get_row_avx2(const std::uint8_t* src, long long at,
                                                         std::size_t plane_bytes, long long visible,
                                                         std::uint8_t* out, bool last_row) {
    const __m256i reverse = _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8,
                                             7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
    const auto whole = static_cast<std::size_t>(visible / 32 * 4);  // plane bytes of whole groups
    const long long left_over = visible - static_cast<long long>(whole) * 8;
    if (left_over > 0) {
        const long long from = at + static_cast<long long>(whole) * 8;
        if (from + 32 > SCREEN_BYTES) return get_quads_avx2(src, plane_bytes, visible, out);
        const __m256i lanes =
            _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
        const __m256i keep =
            _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(left_over)), lanes);
        const __m256i v = _mm256_shuffle_epi8(
            _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + whole * 8)),
                             keep),
            reverse);
        const int b3 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 4));
        const int b2 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 5));
        const int b1 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 6));
        const int b0 = _mm256_movemask_epi8(_mm256_slli_epi16(v, 7));
        const std::size_t n = std::min<std::size_t>(4, plane_bytes - whole);
        std::memcpy(out + whole, &b3, 4);
        std::memcpy(out + plane_bytes + whole, &b2, 4);
        std::memcpy(out + 2 * plane_bytes + whole, &b1, 4);
        if (!last_row || n == 4) {
            std::memcpy(out + 3 * plane_bytes + whole, &b0, 4);
        } else {
            for (std::size_t k = 0; k < n; ++k) {
                out[3 * plane_bytes + whole + k] = static_cast<std::uint8_t>(b0 >> (8 * k));
            }
        }
        // Bytes past the screen's right edge.
        if (whole + 4 < plane_bytes) {
            for (std::size_t pl = 0; pl < 4; ++pl) {
                std::memset(out + pl * plane_bytes + whole + 4, 0, plane_bytes - whole - 4);
            }
        }
    } else if (whole < plane_bytes) {
        for (std::size_t pl = 0; pl < 4; ++pl) {
            std::memset(out + pl * plane_bytes + whole, 0, plane_bytes - whole);
        }
    }
    get_quads_avx2(src, plane_bytes, visible, out);
    return plane_bytes;
}

const bool HAS_AVX2 = __builtin_cpu_supports("avx2");

bool use_avx2() {
    return HAS_AVX2 && detail::wide_vector_paths;
}

// The pixel conversion of the copy kernels below works on the plane bytes of
// one eight-pixel column as a 32-bit word, plane 3 in its lowest byte. Two
// exchanges of bits between the word's bytes turn it into four bytes
// of two pixels each: byte m holds pixel m in its high half and pixel 4 + m
// in its low half, plane p in bit p of the half. (Bit c of a plane byte is
// pixel 7 - c; each exchange swaps one bit of c, inverted, with one bit of
// the byte number, inverted.)
constexpr std::uint64_t SWAP_PLANE_BIT_0 = 0x0055005500550055ULL;
constexpr std::uint64_t SWAP_PLANE_BIT_1 = 0x0000333300003333ULL;

inline __m128i planes_to_pairs_sse2(__m128i w) {
    __m128i t = _mm_and_si128(_mm_xor_si128(w, _mm_srli_epi64(w, 9)),
                              _mm_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_0)));
    w = _mm_xor_si128(w, _mm_xor_si128(t, _mm_slli_epi64(t, 9)));
    t = _mm_and_si128(_mm_xor_si128(w, _mm_srli_epi64(w, 18)),
                      _mm_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_1)));
    return _mm_xor_si128(w, _mm_xor_si128(t, _mm_slli_epi64(t, 18)));
}

// How many rows from row 0 (up to `rows`) can read `extent` bytes from
// their start without passing `end`. No load reaches more than 32 bytes
// past a row's own bytes, so only the last few rows can fail.
inline long long loadable_rows(const std::uint8_t* data, const std::uint8_t* end,
                               std::size_t row_bytes, std::size_t extent, long long rows) {
    const auto room = static_cast<long long>(end - data) - static_cast<long long>(extent);
    if (room < 0) return 0;
    const auto step = static_cast<long long>(row_bytes);
    long long r = rows;
    while (r > 0 && (r - 1) * step > room) --r;
    return r;
}

// What the copy kernels share: which columns of each row they convert, and
// in which of those the screen keeps its own pixels. A row is converted in
// groups of `Group` image columns from the byte holding its first visible
// column; a group with invisible columns is merged into the screen under a
// lane mask, or, where its lanes would reach outside the screen memory,
// copied through a buffer.
template <long long Group>
struct CopyPlan {
    long long start, groups, last;   // first group's column, group count, last's column
    long long first_from, first_to;  // visible lanes of the first group
    long long last_from, last_to;    // and of the last
    bool first_whole, last_whole;
    long long safe_rows;  // rows from 0 whose groups may load whole plane bytes

    CopyPlan(const std::uint8_t* data, const std::uint8_t* end, std::size_t plane_bytes,
             std::size_t load_bytes, long long c0, long long c1, long long rows)
        : start(c0 / 8 * 8),
          groups((c1 - start + Group - 1) / Group),
          last(start + (groups - 1) * Group),
          first_from(c0 - start),
          first_to(std::min(c1 - start, Group)),
          last_from(std::max(c0 - last, 0LL)),
          last_to(c1 - last),
          first_whole(first_from == 0 && first_to == Group),
          last_whole(last_from == 0 && last_to == Group) {
        // The last group of a row reads load_bytes from byte last / 8 of
        // each plane row, plane 0's being the furthest.
        safe_rows =
            loadable_rows(data, end, 4 * plane_bytes,
                          3 * plane_bytes + static_cast<std::size_t>(last / 8) + load_bytes, rows);
    }
};

// Four plane rows' `bytes` bytes from byte b, the rest 0: for a group whose
// loads would run past the end of the picture's bytes.
inline void gather_planes(const std::uint8_t* p3, std::size_t plane_bytes, std::size_t b,
                          std::size_t bytes, std::uint8_t (*out)[8]) {
    const std::size_t n = std::min(bytes, plane_bytes - b);
    for (std::size_t pl = 0; pl < 4; ++pl) {
        std::memset(out[pl], 0, 8);
        std::memcpy(out[pl], p3 + pl * plane_bytes + b, n);
    }
}

// Lanes from..to - 1 of a group written at screen index `at` from a buffer,
// where a merge would reach outside the screen memory.
inline void put_through_buffer(long long at, const std::uint8_t* pixels, long long from,
                               long long to) {
    std::memcpy(graphics.screen.data() + (at + from), pixels + from,
                static_cast<std::size_t>(to - from));
}

struct Masks128 {
    __m128i m0, m1;  // lanes 0-15 and 16-31
    long long from, to;
    bool whole;
};

inline __m128i lane_mask_sse2(__m128i lanes, long long from, long long to) {
    return _mm_and_si128(_mm_cmpgt_epi8(lanes, _mm_set1_epi8(static_cast<char>(from - 1))),
                         _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(to)), lanes));
}

inline Masks128 masks_sse2(long long from, long long to) {
    const __m128i lanes0 = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const __m128i lanes1 = _mm_add_epi8(lanes0, _mm_set1_epi8(16));
    return {lane_mask_sse2(lanes0, from, to), lane_mask_sse2(lanes1, from, to), from, to,
            from == 0 && to == 32};
}

// 32 pixels from byte b of the four plane rows q3..q0, as two vectors of 16.
inline void convert32_sse2(const std::uint8_t* q3, const std::uint8_t* q2, const std::uint8_t* q1,
                           const std::uint8_t* q0, __m128i& out0, __m128i& out1) {
    std::uint32_t a3, a2, a1, a0;
    std::memcpy(&a3, q3, 4);
    std::memcpy(&a2, q2, 4);
    std::memcpy(&a1, q1, 4);
    std::memcpy(&a0, q0, 4);
    const __m128i a32 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a3)),
                                          _mm_cvtsi32_si128(static_cast<int>(a2)));
    const __m128i a10 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(a1)),
                                          _mm_cvtsi32_si128(static_cast<int>(a0)));
    const __m128i w = planes_to_pairs_sse2(_mm_unpacklo_epi16(a32, a10));
    const __m128i low_half = _mm_set1_epi8(0x0F);
    const __m128i hi = _mm_and_si128(_mm_srli_epi16(w, 4), low_half);
    const __m128i lo = _mm_and_si128(w, low_half);
    out0 = _mm_unpacklo_epi32(hi, lo);
    out1 = _mm_unpackhi_epi32(hi, lo);
}

template <bool Whole>
inline void group32_sse2(const std::uint8_t* p3, std::size_t plane_bytes, long long first,
                         long long at, const Masks128* edge) {
    const auto b = static_cast<std::size_t>(first / 8);
    __m128i out0, out1;
    if constexpr (Whole) {
        convert32_sse2(p3 + b, p3 + plane_bytes + b, p3 + 2 * plane_bytes + b,
                       p3 + 3 * plane_bytes + b, out0, out1);
    } else {
        std::uint8_t part[4][8];
        gather_planes(p3, plane_bytes, b, 4, part);
        convert32_sse2(part[0], part[1], part[2], part[3], out0, out1);
    }
    auto* d0 = reinterpret_cast<__m128i*>(graphics.screen.data() + at);
    auto* d1 = reinterpret_cast<__m128i*>(graphics.screen.data() + at + 16);
    if (edge == nullptr || edge->whole) {
        _mm_storeu_si128(d0, out0);
        _mm_storeu_si128(d1, out1);
    } else if (at >= 0 && at + 32 <= SCREEN_BYTES) {
        _mm_storeu_si128(d0, _mm_or_si128(_mm_and_si128(edge->m0, out0),
                                          _mm_andnot_si128(edge->m0, _mm_loadu_si128(d0))));
        _mm_storeu_si128(d1, _mm_or_si128(_mm_and_si128(edge->m1, out1),
                                          _mm_andnot_si128(edge->m1, _mm_loadu_si128(d1))));
    } else {
        alignas(16) std::uint8_t tmp[32];
        _mm_store_si128(reinterpret_cast<__m128i*>(tmp), out0);
        _mm_store_si128(reinterpret_cast<__m128i*>(tmp + 16), out1);
        put_through_buffer(at, tmp, edge->from, edge->to);
    }
}

template <bool Whole>
inline void row_sse2(const std::uint8_t* p3, std::size_t plane_bytes, long long base,
                     const CopyPlan<32>& plan, const Masks128& first, const Masks128& last) {
    if (plan.groups == 1) {
        group32_sse2<Whole>(p3, plane_bytes, plan.start, base + plan.start, &first);
        return;
    }
    group32_sse2<Whole>(p3, plane_bytes, plan.start, base + plan.start, &first);
    for (long long c = plan.start + 32; c < plan.last; c += 32) {
        group32_sse2<Whole>(p3, plane_bytes, c, base + c, nullptr);
    }
    group32_sse2<Whole>(p3, plane_bytes, plan.last, base + plan.last, &last);
}

// Copies rows r0..r1 - 1, columns c0..c1 - 1 of an image (already cut to the
// screen) with its column 0 at screen column x, 32 pixels at a time. `end`
// is the end of the picture's bytes, never read past.
void copy_rows_sse2(const std::uint8_t* data, const std::uint8_t* end, std::size_t plane_bytes,
                    long long x, long long y, long long c0, long long c1, long long r0,
                    long long r1) {
    const CopyPlan<32> plan(data, end, plane_bytes, 4, c0, c1, r1);
    // A single group is cut on both sides.
    const Masks128 first = plan.groups == 1 ? masks_sse2(plan.first_from, plan.last_to)
                                            : masks_sse2(plan.first_from, plan.first_to);
    const Masks128 last = masks_sse2(plan.last_from, plan.last_to);
    const long long safe_end = std::min(r1, std::max(r0, plan.safe_rows));
    long long r = r0;
    for (; r < safe_end; ++r) {
        row_sse2<true>(data + static_cast<std::size_t>(r) * 4 * plane_bytes, plane_bytes,
                       (y + r) * SCREEN_WIDTH + x, plan, first, last);
    }
    for (; r < r1; ++r) {
        row_sse2<false>(data + static_cast<std::size_t>(r) * 4 * plane_bytes, plane_bytes,
                        (y + r) * SCREEN_WIDTH + x, plan, first, last);
    }
}

// The same 64 pixels at a time where the processor has AVX2.
struct Masks256 {
    __m256i m0, m1;  // lanes 0-31 and 32-63
    long long from, to;
    bool whole;
};

__attribute__((target("avx2"))) inline __m256i lane_mask_avx2(__m256i lanes, long long from,
                                                              long long to) {
    return _mm256_and_si256(_mm256_cmpgt_epi8(lanes, _mm256_set1_epi8(static_cast<char>(from - 1))),
                            _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(to)), lanes));
}

__attribute__((target("avx2"))) inline Masks256 masks_avx2(long long from, long long to) {
    const __m256i lanes0 =
        _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    const __m256i lanes1 = _mm256_add_epi8(lanes0, _mm256_set1_epi8(32));
    return {lane_mask_avx2(lanes0, from, to), lane_mask_avx2(lanes1, from, to), from, to,
            from == 0 && to == 64};
}

// 64 pixels from byte b of the four plane rows q3..q0, as two vectors of 32.
// The words of column bytes 0, 1, 4, 5 go to the low half and those of 2, 3,
// 6, 7 to the high half, so that the halves need no exchange afterwards.
__attribute__((target("avx2"))) inline void convert64_avx2(
    const std::uint8_t* q3, const std::uint8_t* q2, const std::uint8_t* q1, const std::uint8_t* q0,
    __m256i swap0, __m256i swap1, __m256i low_half, __m256i& out0, __m256i& out1) {
    const __m128i a32 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q3)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q2)));
    const __m128i a10 = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(q1)),
                                          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(q0)));
    __m256i w = _mm256_permute4x64_epi64(
        _mm256_set_m128i(_mm_unpackhi_epi16(a32, a10), _mm_unpacklo_epi16(a32, a10)), 0xD8);
    __m256i t = _mm256_and_si256(_mm256_xor_si256(w, _mm256_srli_epi64(w, 9)), swap0);
    w = _mm256_xor_si256(w, _mm256_xor_si256(t, _mm256_slli_epi64(t, 9)));
    t = _mm256_and_si256(_mm256_xor_si256(w, _mm256_srli_epi64(w, 18)), swap1);
    w = _mm256_xor_si256(w, _mm256_xor_si256(t, _mm256_slli_epi64(t, 18)));
    const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(w, 4), low_half);
    const __m256i lo = _mm256_and_si256(w, low_half);
    out0 = _mm256_unpacklo_epi32(hi, lo);
    out1 = _mm256_unpackhi_epi32(hi, lo);
}

__attribute__((target("avx2"))) inline void convert64_avx2(const std::uint8_t* q3,
                                                           const std::uint8_t* q2,
                                                           const std::uint8_t* q1,
                                                           const std::uint8_t* q0, __m256i& out0,
                                                           __m256i& out1) {
    convert64_avx2(q3, q2, q1, q0, _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_0)),
                   _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_1)),
                   _mm256_set1_epi8(0x0F), out0, out1);
}

// The whole groups between a row's first and last, from column `first` up
// to `last`, at screen index `at` for column `first`.
__attribute__((target("avx2"))) void middle_groups_avx2(const std::uint8_t* p3,
                                                        std::size_t plane_bytes, long long first,
                                                        long long last, std::uint8_t* at) {
    const __m256i swap0 = _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_0));
    const __m256i swap1 = _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_1));
    const __m256i low_half = _mm256_set1_epi8(0x0F);
    const std::uint8_t* q = p3 + first / 8;
    for (long long c = first; c < last; c += 64, q += 8, at += 64) {
        __m256i out0, out1;
        convert64_avx2(q, q + plane_bytes, q + 2 * plane_bytes, q + 3 * plane_bytes, swap0, swap1,
                       low_half, out0, out1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at), out0);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(at + 32), out1);
    }
}

template <bool Whole>
__attribute__((target("avx2"))) inline void group64_avx2(const std::uint8_t* p3,
                                                         std::size_t plane_bytes, long long first,
                                                         long long at, const Masks256* edge) {
    const auto b = static_cast<std::size_t>(first / 8);
    __m256i out0, out1;
    if constexpr (Whole) {
        convert64_avx2(p3 + b, p3 + plane_bytes + b, p3 + 2 * plane_bytes + b,
                       p3 + 3 * plane_bytes + b, out0, out1);
    } else {
        std::uint8_t part[4][8];
        gather_planes(p3, plane_bytes, b, 8, part);
        convert64_avx2(part[0], part[1], part[2], part[3], out0, out1);
    }
    auto* d0 = reinterpret_cast<__m256i*>(graphics.screen.data() + at);
    auto* d1 = reinterpret_cast<__m256i*>(graphics.screen.data() + at + 32);
    if (edge == nullptr || edge->whole) {
        _mm256_storeu_si256(d0, out0);
        _mm256_storeu_si256(d1, out1);
    } else if (at >= 0 && at + 64 <= SCREEN_BYTES) {
        _mm256_storeu_si256(d0, _mm256_blendv_epi8(_mm256_loadu_si256(d0), out0, edge->m0));
        _mm256_storeu_si256(d1, _mm256_blendv_epi8(_mm256_loadu_si256(d1), out1, edge->m1));
    } else {
        alignas(32) std::uint8_t tmp[64];
        _mm256_store_si256(reinterpret_cast<__m256i*>(tmp), out0);
        _mm256_store_si256(reinterpret_cast<__m256i*>(tmp + 32), out1);
        put_through_buffer(at, tmp, edge->from, edge->to);
    }
}

template <bool Whole>
__attribute__((target("avx2"))) inline void row_avx2(const std::uint8_t* p3,
                                                     std::size_t plane_bytes, long long base,
                                                     const CopyPlan<64>& plan,
                                                     const Masks256& first, const Masks256& last) {
    if (plan.groups == 1) {
        group64_avx2<Whole>(p3, plane_bytes, plan.start, base + plan.start, &first);
        return;
    }
    group64_avx2<Whole>(p3, plane_bytes, plan.start, base + plan.start, &first);
    if constexpr (Whole) {
        middle_groups_avx2(p3, plane_bytes, plan.start + 64, plan.last,
                           graphics.screen.data() + (base + plan.start + 64));
    } else {
        for (long long c = plan.start + 64; c < plan.last; c += 64) {
            group64_avx2<Whole>(p3, plane_bytes, c, base + c, nullptr);
        }
    }
    group64_avx2<Whole>(p3, plane_bytes, plan.last, base + plan.last, &last);
}

// Pictures whose rows are one group, with all four plane rows in 32 bytes,
// such as a stone: one load and two shuffles give a row's plane bytes in
// the order the conversion wants, and the group's lanes are laid out so
// that no exchange between its halves is needed afterwards. Every row is
// the same cut group, merged into the screen under the same mask. The rows
// whose 32 bytes would pass the end of the picture's bytes go `Masked`.
// Answers the first row it left for the general path: one whose group would
// reach outside the screen memory.
template <bool LowHalfWhole, bool Masked>
__attribute__((target("avx2"))) long long narrow_rows_loop(const std::uint8_t* data,
                                                           std::size_t plane_bytes, long long at,
                                                           __m256i same, __m256i other,
                                                           __m256i mask1, const __m256i& mask0,
                                                           long long r, long long r_end) {
    // The rows near the end of the bytes load only their own four plane rows
    // (a whole number of 32-bit words); the other words are neither read nor
    // able to fault.
    const __m256i row_words = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(plane_bytes)),
                                                 _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i swap0 = _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_0));
    const __m256i swap1 = _mm256_set1_epi64x(static_cast<long long>(SWAP_PLANE_BIT_1));
    const __m256i low_half = _mm256_set1_epi8(0x0F);
    std::uint8_t* screen = graphics.screen.data();
    const std::uint8_t* row = data + static_cast<std::size_t>(r) * 4 * plane_bytes;
    for (; r < r_end; ++r, row += 4 * plane_bytes, at += SCREEN_WIDTH) {
        if (at < 0 || at + 64 > SCREEN_BYTES) break;
        __m256i v;
        if constexpr (Masked) {
            v = _mm256_maskload_epi32(reinterpret_cast<const int*>(row), row_words);
        } else {
            v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row));
        }
        __m256i w =
            _mm256_or_si256(_mm256_shuffle_epi8(v, same),
                            _mm256_shuffle_epi8(_mm256_permute2x128_si256(v, v, 0x01), other));
        __m256i t = _mm256_and_si256(_mm256_xor_si256(w, _mm256_srli_epi64(w, 9)), swap0);
        w = _mm256_xor_si256(w, _mm256_xor_si256(t, _mm256_slli_epi64(t, 9)));
        t = _mm256_and_si256(_mm256_xor_si256(w, _mm256_srli_epi64(w, 18)), swap1);
        w = _mm256_xor_si256(w, _mm256_xor_si256(t, _mm256_slli_epi64(t, 18)));
        const __m256i hi = _mm256_and_si256(_mm256_srli_epi16(w, 4), low_half);
        const __m256i lo = _mm256_and_si256(w, low_half);
        const __m256i out0 = _mm256_unpacklo_epi32(hi, lo);  // columns 0-31
        const __m256i out1 = _mm256_unpackhi_epi32(hi, lo);  // columns 32-63
        auto* d0 = reinterpret_cast<__m256i*>(screen + at);
        auto* d1 = reinterpret_cast<__m256i*>(screen + at + 32);
        if constexpr (LowHalfWhole) {
            _mm256_storeu_si256(d0, out0);
        } else {
            _mm256_storeu_si256(d0, _mm256_blendv_epi8(_mm256_loadu_si256(d0), out0, mask0));
        }
        _mm256_storeu_si256(d1, _mm256_blendv_epi8(_mm256_loadu_si256(d1), out1, mask1));
    }
    return r;
}

// The two shuffles of narrow_rows_avx2 for each plane row length (1-8
// bytes) and first column byte: byte t of the word to convert comes from
// the same half of the 32 loaded bytes (first 32 entries) or from the other
// half (last 32); 0x80 leaves it 0. Half t / 16 of the word holds the
// column bytes 0, 1, 4, 5 (low half) or 2, 3, 6, 7 (high half) of the group,
// one 32-bit word each, plane 3 first; bytes past a plane row are 0.
struct NarrowShuffle {
    alignas(32) std::array<std::uint8_t, 32> same;
    alignas(32) std::array<std::uint8_t, 32> other;
};
constexpr std::array<NarrowShuffle, 64> make_narrow_shuffles() {
    std::array<NarrowShuffle, 64> table{};
    constexpr std::array<std::size_t, 8> COLUMN_BYTE = {0, 1, 4, 5, 2, 3, 6, 7};
    for (std::size_t plane_bytes = 1; plane_bytes <= 8; ++plane_bytes) {
        for (std::size_t first = 0; first < plane_bytes; ++first) {
            NarrowShuffle& n = table[(plane_bytes - 1) * 8 + first];
            for (std::size_t t = 0; t < 32; ++t) {
                const std::size_t half = t / 16;
                const std::size_t b = first + COLUMN_BYTE[half * 4 + (t % 16) / 4];
                n.same[t] = n.other[t] = 0x80;
                if (b >= plane_bytes) continue;
                const std::size_t from = (t % 4) * plane_bytes + b;
                (from / 16 == half ? n.same : n.other)[t] = static_cast<std::uint8_t>(from % 16);
            }
        }
    }
    return table;
}
constexpr std::array<NarrowShuffle, 64> NARROW_SHUFFLES = make_narrow_shuffles();

// Draws rows r0.. of a picture of at most 8 bytes a plane row, columns
// c0..c1 - 1 visible, until a row that narrow_rows_loop leaves over;
// answers that row.
__attribute__((target("avx2"))) long long narrow_rows_avx2(const std::uint8_t* data,
                                                           const std::uint8_t* end,
                                                           std::size_t plane_bytes, long long x,
                                                           long long y, long long c0, long long c1,
                                                           long long r0, long long r1) {
    const long long start = c0 / 8 * 8;
    const Masks256 masks = masks_avx2(c0 - start, c1 - start);
    const long long r_end = std::max(r0, loadable_rows(data, end, 4 * plane_bytes, 32, r1));
    const NarrowShuffle& shuffle =
        NARROW_SHUFFLES[(plane_bytes - 1) * 8 + static_cast<std::size_t>(start / 8)];
    const __m256i same_v = _mm256_load_si256(reinterpret_cast<const __m256i*>(shuffle.same.data()));
    const __m256i other_v =
        _mm256_load_si256(reinterpret_cast<const __m256i*>(shuffle.other.data()));
    const long long at = (y + r0) * SCREEN_WIDTH + x + start;
    const bool low_whole = masks.from == 0 && masks.to >= 32;
    long long r = low_whole ? narrow_rows_loop<true, false>(data, plane_bytes, at, same_v, other_v,
                                                            masks.m1, masks.m0, r0, r_end)
                            : narrow_rows_loop<false, false>(data, plane_bytes, at, same_v, other_v,
                                                             masks.m1, masks.m0, r0, r_end);
    if (r == r_end && r < r1) {
        const long long at_r = (y + r) * SCREEN_WIDTH + x + start;
        r = low_whole ? narrow_rows_loop<true, true>(data, plane_bytes, at_r, same_v, other_v,
                                                     masks.m1, masks.m0, r, r1)
                      : narrow_rows_loop<false, true>(data, plane_bytes, at_r, same_v, other_v,
                                                      masks.m1, masks.m0, r, r1);
    }
    return r;
}

__attribute__((target("avx2"))) void copy_rows_avx2(const std::uint8_t* data,
                                                    const std::uint8_t* end,
                                                    std::size_t plane_bytes, long long x,
                                                    long long y, long long c0, long long c1,
                                                    long long r0, long long r1) {
    const CopyPlan<64> plan(data, end, plane_bytes, 8, c0, c1, r1);
    const Masks256 first = plan.groups == 1 ? masks_avx2(plan.first_from, plan.last_to)
                                            : masks_avx2(plan.first_from, plan.first_to);
    const Masks256 last = masks_avx2(plan.last_from, plan.last_to);
    const long long safe_end = std::min(r1, std::max(r0, plan.safe_rows));
    long long r = r0;
    for (; r < safe_end; ++r) {
        row_avx2<true>(data + static_cast<std::size_t>(r) * 4 * plane_bytes, plane_bytes,
                       (y + r) * SCREEN_WIDTH + x, plan, first, last);
    }
    for (; r < r1; ++r) {
        row_avx2<false>(data + static_cast<std::size_t>(r) * 4 * plane_bytes, plane_bytes,
                        (y + r) * SCREEN_WIDTH + x, plan, first, last);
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
    if (use_avx2() && pixels_on_screen >= 64) {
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
        if (use_avx2() && left >= 0) {
            byte = get_row_avx2(src + left, y * SCREEN_WIDTH + left, plane_bytes, fast_end - left,
                                out, r == height - 1);
        } else if (use_ssse3() && left >= 0) {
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
    // Whole records, the usual case, need no division.
    const std::size_t held = buffer.size() - HEADER_BYTES;
    const long long rows = held >= static_cast<std::size_t>(height) * bytes_per_row
                               ? height
                               : std::min(height, static_cast<long long>(held / bytes_per_row));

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
            if (detail::vector_paths) {
                if (use_avx2()) {
                    const std::uint8_t* end = in + buffer.size();
                    // Stone pictures and other narrow ones first go the narrow way.
                    const long long r = plane_bytes <= 8 ? narrow_rows_avx2(data, end, plane_bytes,
                                                                            x, y, c0, c1, r0, r1)
                                                         : r0;
                    if (r < r1) copy_rows_avx2(data, end, plane_bytes, x, y, c0, c1, r, r1);
                } else {
                    copy_rows_sse2(data, in + buffer.size(), plane_bytes, x, y, c0, c1, r0, r1);
                }
                break;
            }
#endif
            put_rows<COPY_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
    }
}

}  // namespace bgi

// Saving and restoring screen areas in the planar image layout of the stone
// pictures: width - 1 and height - 1 (16-bit little-endian), then per row
// four plane rows, plane 3 first, leftmost pixel in bit 7, then 2 bytes slack.
//
// Each plane byte stands for eight pixels. Both ways work on those eight
// pixels as one 64-bit word, pixel i in byte i: a table spreads a plane byte
// out over the word, and a multiplication gathers the word's bits back.
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/graphics_internal.h"

namespace bgi {
namespace {

constexpr std::size_t HEADER_BYTES = 4;
constexpr std::size_t SLACK_BYTES = 2;
constexpr std::uint64_t LOW_BITS = 0x0101010101010101ULL;  // bit 0 of every byte

// Bytes of one plane row, and of a whole record.
std::size_t plane_row_bytes(long long width) {
    return static_cast<std::size_t>((width + 7) / 8);
}

unsigned long long full_size(long long width, long long height) {
    return HEADER_BYTES + 4 * plane_row_bytes(width) * static_cast<unsigned long long>(height) +
           SLACK_BYTES;
}

// Eight screen pixels as a word, pixel i in byte i, and back: written out
// byte by byte so that the order is the same on every machine (compilers
// make one load or store of it).
std::uint64_t load8(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{p[i]} << (8 * i);
    return v;
}

void store8(std::uint8_t* p, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A plane byte spread out to eight pixels: byte i of the word is 1 where bit
// 7 - i of the plane byte is set (bit 7 is the leftmost pixel).
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i) {
            if (b & (0x80 >> i)) table[b] |= std::uint64_t{1} << (8 * i);
        }
    }
    return table;
}
constexpr std::array<std::uint64_t, 256> SPREAD = make_spread();

// The eight pixels of plane byte b of an image row (its four plane rows,
// plane 3 first).
std::uint64_t spread(const std::uint8_t* planes, std::size_t plane_bytes, std::size_t b) {
    return SPREAD[planes[b]] << 3 | SPREAD[planes[plane_bytes + b]] << 2 |
           SPREAD[planes[2 * plane_bytes + b]] << 1 | SPREAD[planes[3 * plane_bytes + b]];
}

// The opposite: bit `plane` of the eight pixels gathered into one plane byte.
// The multiplication moves bit 0 of byte i to bit 63 - i without carries.
std::uint8_t gather(std::uint64_t pixels, int plane) {
    return static_cast<std::uint8_t>((((pixels >> plane) & LOW_BITS) * 0x8040201008040201ULL) >>
                                     56);
}

// A picture's pixels put over the screen's in put mode Op; 0..15 in, 0..15
// out, in every byte of the word.
template <int Op>
std::uint64_t combine(std::uint64_t screen, std::uint64_t picture) {
    if constexpr (Op == XOR_PUT) return screen ^ picture;
    if constexpr (Op == OR_PUT) return screen | picture;
    if constexpr (Op == AND_PUT) return screen & picture;
    if constexpr (Op == NOT_PUT) return ~picture & (LOW_BITS * 0x0F);
    if constexpr (Op == COPY_PUT) return picture;
}

// Draws rows r0..r1 - 1, columns c0..c1 - 1 of an image (both already cut to
// the screen) with its column 0 at screen column x: eight pixels at a time
// where the whole plane byte is visible, pixel by pixel in a byte that the
// screen's edge cuts.
template <int Op>
void put_rows(const std::uint8_t* data, std::size_t plane_bytes, long long x, long long y,
              long long c0, long long c1, long long r0, long long r1) {
    for (long long r = r0; r < r1; ++r) {
        const std::uint8_t* planes = data + static_cast<std::size_t>(r) * 4 * plane_bytes;
        std::uint8_t* screen_row = detail::row(static_cast<int>(y + r));
        for (long long first = c0 / 8 * 8; first < c1; first += 8) {
            const std::uint64_t pixels =
                spread(planes, plane_bytes, static_cast<std::size_t>(first / 8));
            if (first >= c0 && first + 8 <= c1) {
                std::uint8_t* out = screen_row + (x + first);
                store8(out, combine<Op>(load8(out), pixels));
                continue;
            }
            for (long long c = std::max(first, c0); c < std::min(first + 8, c1); ++c) {
                std::uint8_t& d = screen_row[x + c];
                d = static_cast<std::uint8_t>(combine<Op>(d, pixels >> (8 * (c - first))) & 0x0F);
            }
        }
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

// Pixels outside the screen are saved as colour 0, and so are the padding
// bits past the area's width. An area needs a buffer of its full size; the
// 64 KB limit of imagesize does not apply to a buffer that is big enough.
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
    const std::size_t plane_bytes = plane_row_bytes(width);

    // The columns that hold screen pixels: within the screen and the area.
    const long long from = std::max<long long>(left, 0);
    const long long to = std::min<long long>(left + width, SCREEN_WIDTH);
    for (long long y = top; y <= bottom; ++y, out += 4 * plane_bytes) {
        if (y < 0 || y >= SCREEN_HEIGHT || from >= to) {
            std::memset(out, 0, 4 * plane_bytes);
            continue;
        }
        const std::uint8_t* screen_row = detail::row(static_cast<int>(y));
        for (std::size_t b = 0; b < plane_bytes; ++b) {
            const long long x = left + static_cast<long long>(b) * 8;
            std::uint64_t pixels = 0;
            if (x >= from && x + 8 <= to) {
                pixels = load8(screen_row + x);
            } else {
                for (long long px = std::max(x, from); px < std::min(x + 8, to); ++px) {
                    pixels |= std::uint64_t{screen_row[px]} << (8 * (px - x));
                }
            }
            out[b] = gather(pixels, 3);
            out[plane_bytes + b] = gather(pixels, 2);
            out[2 * plane_bytes + b] = gather(pixels, 1);
            out[3 * plane_bytes + b] = gather(pixels, 0);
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
    const std::size_t plane_bytes = plane_row_bytes(width);
    const long long rows = std::min(
        height, static_cast<long long>((buffer.size() - HEADER_BYTES) / (4 * plane_bytes)));

    // The visible part of the image, in image coordinates, end exclusive.
    const long long c0 = std::max(0LL, -static_cast<long long>(x));
    const long long c1 = std::min(width, static_cast<long long>(SCREEN_WIDTH) - x);
    const long long r0 = std::max(0LL, -static_cast<long long>(y));
    const long long r1 = std::min(rows, static_cast<long long>(SCREEN_HEIGHT) - y);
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
            put_rows<COPY_PUT>(data, plane_bytes, x, y, c0, c1, r0, r1);
            break;
    }
}

}  // namespace bgi

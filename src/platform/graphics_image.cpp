// Saving and restoring screen areas in the planar image layout of the stone
// pictures: width - 1 and height - 1 (16-bit little-endian), then per row
// four plane rows, plane 3 first, leftmost pixel in bit 7, then 2 bytes slack.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/graphics_internal.h"

namespace bgi {

static_assert(std::endian::native == std::endian::little,
              "the eight-pixel loads below assume little-endian memory");

namespace {

constexpr std::size_t HEADER_BYTES = 4;
constexpr std::size_t SLACK_BYTES = 2;
constexpr std::uint64_t LOW_BITS = 0x0101010101010101ULL;

// Bytes of one image row: four plane rows of ceil(w / 8) bytes.
std::size_t row_bytes(long long width) { return 4 * static_cast<std::size_t>((width + 7) / 8); }

unsigned long long full_size(long long width, long long height) {
    return HEADER_BYTES + row_bytes(width) * static_cast<unsigned long long>(height) + SLACK_BYTES;
}

// A plane byte spread out to eight pixels: bit 7 becomes the lowest byte
// (the leftmost pixel on the screen), each pixel byte 0 or 1.
constexpr std::array<std::uint64_t, 256> make_spread() {
    std::array<std::uint64_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) {
            if (b & (0x80 >> i)) v |= std::uint64_t{1} << (8 * i);
        }
        t[b] = v;
    }
    return t;
}
constexpr std::array<std::uint64_t, 256> SPREAD = make_spread();

// The opposite: bit `plane` of eight pixel bytes gathered into one plane
// byte, leftmost pixel in bit 7.
inline std::uint8_t gather(std::uint64_t pixels, int plane) {
    return static_cast<std::uint8_t>((((pixels >> plane) & LOW_BITS) * 0x8040201008040201ULL) >>
                                     56);
}

inline std::uint64_t combine(std::uint64_t dst, std::uint64_t src, int op) {
    switch (op) {
        case XOR_PUT: return dst ^ src;
        case OR_PUT: return dst | src;
        case AND_PUT: return dst & src;
        case NOT_PUT: return ~src & (LOW_BITS * 0x0F);
        default: return src;
    }
}

void normalise(int& left, int& top, int& right, int& bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
}

}  // namespace

unsigned imagesize(int left, int top, int right, int bottom) {
    normalise(left, top, right, bottom);
    const unsigned long long size =
        full_size(static_cast<long long>(right) - left + 1, static_cast<long long>(bottom) - top + 1);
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

    std::array<std::uint8_t, 8> line{};
    for (long long r = 0; r < height; ++r) {
        const long long y = top + r;
        for (std::size_t byte = 0; byte < plane_bytes; ++byte) {
            const long long x = left + static_cast<long long>(byte) * 8;
            std::uint64_t pixels = 0;
            if (y >= 0 && y < SCREEN_HEIGHT && x >= 0 && x + 8 <= SCREEN_WIDTH &&
                x + 8 <= left + width) {
                std::memcpy(&pixels, detail::row(static_cast<int>(y)) + x, 8);
            } else if (y >= 0 && y < SCREEN_HEIGHT) {
                // Edge of the area or of the screen: pixel by pixel, the
                // padding bits past the area's width are 0.
                line.fill(0);
                for (int i = 0; i < 8; ++i) {
                    const long long px = x + i;
                    if (px < left + width && px >= 0 && px < SCREEN_WIDTH) {
                        line[i] = detail::row(static_cast<int>(y))[px];
                    }
                }
                std::memcpy(&pixels, line.data(), 8);
            }
            out[byte] = gather(pixels, 3);
            out[plane_bytes + byte] = gather(pixels, 2);
            out[2 * plane_bytes + byte] = gather(pixels, 1);
            out[3 * plane_bytes + byte] = gather(pixels, 0);
        }
        out += 4 * plane_bytes;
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
    const long long rows_held = static_cast<long long>((buffer.size() - HEADER_BYTES) / bytes_per_row);
    const long long rows = std::min(height, rows_held);

    // Visible part of the image, in image coordinates.
    const long long c0 = std::max(0LL, -static_cast<long long>(x));
    const long long c1 = std::min(width, static_cast<long long>(SCREEN_WIDTH) - x);  // exclusive
    const long long r0 = std::max(0LL, -static_cast<long long>(y));
    const long long r1 = std::min(rows, static_cast<long long>(SCREEN_HEIGHT) - y);  // exclusive
    if (c0 >= c1 || r0 >= r1) return;

    const std::size_t b0 = static_cast<std::size_t>(c0 / 8);
    const std::size_t b1 = static_cast<std::size_t>((c1 + 7) / 8);  // exclusive
    for (long long r = r0; r < r1; ++r) {
        const std::uint8_t* src = in + HEADER_BYTES + static_cast<std::size_t>(r) * bytes_per_row;
        std::uint8_t* dst = detail::row(static_cast<int>(y + r));
        for (std::size_t b = b0; b < b1; ++b) {
            const std::uint64_t pixels =
                (SPREAD[src[b]] << 3) | (SPREAD[src[plane_bytes + b]] << 2) |
                (SPREAD[src[2 * plane_bytes + b]] << 1) | SPREAD[src[3 * plane_bytes + b]];
            const long long first = static_cast<long long>(b) * 8;
            if (first >= c0 && first + 8 <= c1) {
                std::uint64_t old;
                std::memcpy(&old, dst + (x + first), 8);
                const std::uint64_t out = combine(old, pixels, op);
                std::memcpy(dst + (x + first), &out, 8);
            } else {
                const long long from = std::max(first, c0), to = std::min(first + 8, c1);
                for (long long c = from; c < to; ++c) {
                    const auto p = static_cast<std::uint64_t>((pixels >> (8 * (c - first))) & 0xFF);
                    dst[x + c] = static_cast<std::uint8_t>(combine(dst[x + c], p, op) & 0x0F);
                }
            }
        }
    }
}

}  // namespace bgi

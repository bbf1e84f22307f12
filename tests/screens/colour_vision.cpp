// Colour-vision simulation in linear RGB, then sRGB's D65 white into L*a*b*;
// the set figures count pixels over pairs of pictures.
#include "colour_vision.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graphics.h"

namespace vision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado 2009, severity 1.0.
constexpr Matrix PROTAN{{{0.152286, 1.052583, -0.204868},
                         {0.114503, 0.786281, 0.099216},
                         {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix DEUTAN{{{0.367322, 0.860646, -0.227968},
                         {0.280085, 0.672501, 0.047413},
                         {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITAN{{{1.255528, -0.076749, -0.178779},
                         {-0.078411, 0.930809, 0.147602},
                         {0.004733, 0.691367, 0.303900}}};

// Undoes the sRGB curve, mapping a channel of 0..255 to light of 0..1. The matrices and luminance
// weights in seen_as work on light, so they need this step first. Dark values take the straight
// segment: 10 gives 10 / 255 = 0.0392, then 0.0392 / 12.92, about 0.0030.
double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The cube root of L*a*b*, with a straight line below e that meets it there. At t = 0 the line
// gives 16 / 116, so black comes out at lightness 116 * 16 / 116 - 16 = 0.
double lab_f(double t) {
    constexpr double e = 216.0 / 24389.0, k = 24389.0 / 27.0;
    return t > e ? std::cbrt(t) : (k * t + 16.0) / 116.0;
}

// A record is 4 header bytes and 49 rows of 24, which makes 1180; picture_of leaves the last 2
// unread.
constexpr int PICTURE_BYTES = 1182;
// Four planes of 6 bytes each; 6 bytes hold 48 pixels, of which 44 are used.
constexpr int ROW_BYTES = 24;

}  // namespace

std::string vision_name(Vision v) {
    switch (v) {
        case NORMAL:
            return "normal";
        case PROTANOPIA:
            return "protanopia";
        case DEUTERANOPIA:
            return "deuteranopia";
        case TRITANOPIA:
            return "tritanopia";
        default:
            return "grayscale";
    }
}

Lab seen_as(std::uint32_t rgb, Vision v) {
    std::array<double, 3> c{linear((rgb >> 16) & 255), linear((rgb >> 8) & 255), linear(rgb & 255)};
    // NORMAL and GRAYSCALE have no matrix; grayscale is handled in its own branch below.
    const Matrix* m = v == PROTANOPIA     ? &PROTAN
                      : v == DEUTERANOPIA ? &DEUTAN
                      : v == TRITANOPIA   ? &TRITAN
                                          : nullptr;
    if (m != nullptr) {
        std::array<double, 3> s{};
        for (int i = 0; i < 3; ++i) {
            // The products can leave 0..1, so they are clamped: pure blue under PROTAN gives red
            // -0.204868, which becomes 0. The results go to s because each row still needs all
            // three old channels.
            s[i] = std::clamp((*m)[i][0] * c[0] + (*m)[i][1] * c[1] + (*m)[i][2] * c[2], 0.0, 1.0);
        }
        c = s;
    } else if (v == GRAYSCALE) {
        // The same weights as the Y row below, so turning a colour grey keeps its lightness.
        const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
        c = {y, y, y};
    }
    const double x = 0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2];
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = 0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2];
    // Dividing by the white point brings white to about 1 on all three axes, so greys get a and b
    // near 0.
    const double fx = lab_f(x / 0.95047), fy = lab_f(y), fz = lab_f(z / 1.08883);
    return Lab{116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double delta_e(const Lab& p, const Lab& q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                     (p.b - q.b) * (p.b - q.b));
}

bool picture_of(std::span<const std::uint8_t> set_file, int k, Picture& out) {
    const std::size_t at = static_cast<std::size_t>(k) * PICTURE_BYTES;
    if (set_file.size() < at + PICTURE_BYTES) return false;
    // The header is skipped, not checked: the size is taken to be 44 x 49.
    const std::uint8_t* rows = set_file.data() + at + 4;
    for (int y = 0; y < PICTURE_H; ++y) {
        for (int x = 0; x < PICTURE_W; ++x) {
            int colour = 0;
            for (int p = 0; p < 4; ++p) {  // plane 3 first
                const std::uint8_t byte = rows[y * ROW_BYTES + p * 6 + x / 8];
                // The leftmost pixel is the high bit. Pixel x = 10 is bit 0x20 of byte 1 in each
                // plane, and planes 3 to 0 add 8, 4, 2 and 1.
                if (byte & (0x80 >> (x % 8))) colour |= 8 >> p;
            }
            out[static_cast<std::size_t>(y * PICTURE_W + x)] = static_cast<std::uint8_t>(colour);
        }
    }
    return true;
}

namespace {

// The palette as seen, and the clear differences between its colours.
struct SeenPalette {
    std::array<Lab, 16> lab;
    // Worked out once per vision, so the pixel loops only look up a pair of palette numbers.
    std::array<std::array<double, 16>, 16> difference;
};

SeenPalette seen_palette(Vision v) {
    SeenPalette s{};
    const auto rgb = bgi::palette_rgb();
    for (int i = 0; i < 16; ++i) s.lab[static_cast<std::size_t>(i)] = seen_as(rgb[i], v);
    for (std::size_t i = 0; i < 16; ++i) {
        for (std::size_t j = 0; j < 16; ++j) s.difference[i][j] = delta_e(s.lab[i], s.lab[j]);
    }
    return s;
}

std::vector<Picture> pictures_of(std::span<const std::uint8_t> set_file) {
    std::vector<Picture> pictures(36);
    for (int k = 0; k < 36; ++k) {
        // A picture the file is too short for counts as all black.
        if (!picture_of(set_file, k, pictures[static_cast<std::size_t>(k)])) pictures[k].fill(0);
    }
    return pictures;
}

}  // namespace

ClosestPair closest_colours(std::span<const std::uint8_t> set_file, Vision v) {
    const SeenPalette seen = seen_palette(v);
    const std::vector<Picture> pictures = pictures_of(set_file);
    // One more than the 2156 pixels of a picture, so the first pair compared always replaces it.
    ClosestPair worst{PICTURE_W * PICTURE_H + 1, 0, 0, 0};
    for (int symbol = 0; symbol < 6; ++symbol) {
        for (int a = 0; a < 6; ++a) {
            for (int b = a + 1; b < 6; ++b) {
                // Pictures are ordered by colour, then symbol: colour 3 of symbol 2 is picture 20.
                const Picture& p = pictures[static_cast<std::size_t>(6 * a + symbol)];
                const Picture& q = pictures[static_cast<std::size_t>(6 * b + symbol)];
                int n = 0;
                for (std::size_t i = 0; i < p.size(); ++i) {
                    n += seen.difference[p[i]][q[i]] >= CLEAR_DIFFERENCE;
                }
                if (n < worst.pixels) worst = ClosestPair{n, symbol, a, b};
            }
        }
    }
    return worst;
}

// A flood fill from the centre with an explicit stack. If the centre pixel is not black, the mask
// stays empty.
std::vector<bool> symbol_mask(const Picture& p) {
    std::vector<bool> symbol(p.size(), false);
    const int centre = 24 * PICTURE_W + 21;
    std::vector<int> todo;
    if (p[centre] == 0) {
        symbol[centre] = true;
        todo.push_back(centre);
    }
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        const int x = i % PICTURE_W, y = i / PICTURE_W;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& [nx, ny] : next) {
            // Must come before the index is formed: x = -1 would otherwise land on the end of the
            // row above.
            if (nx < 0 || ny < 0 || nx >= PICTURE_W || ny >= PICTURE_H) continue;
            const int j = ny * PICTURE_W + nx;
            if (symbol[j] || p[j] != 0) continue;
            // Marked when pushed, not when popped, so no pixel enters the stack twice.
            symbol[j] = true;
            todo.push_back(j);
        }
    }
    return symbol;
}

SymbolClarity symbol_clarity(std::span<const std::uint8_t> set_file, Vision v) {
    const SeenPalette seen = seen_palette(v);
    const std::vector<Picture> pictures = pictures_of(set_file);
    SymbolClarity worst{1e9, 0};
    for (int k = 0; k < 36; ++k) {
        const Picture& p = pictures[static_cast<std::size_t>(k)];
        const std::vector<bool> symbol = symbol_mask(p);
        // Its surroundings: the other pixels within two of it.
        double sum = 0;
        int n = 0;
        for (int y = 0; y < PICTURE_H; ++y) {
            for (int x = 0; x < PICTURE_W; ++x) {
                const int i = y * PICTURE_W + x;
                if (symbol[i]) continue;
                bool near = false;
                // Searches a 5 x 5 square, so diagonal neighbours count too, and stops at the
                // first symbol pixel found.
                for (int dy = -2; dy <= 2 && !near; ++dy) {
                    for (int dx = -2; dx <= 2 && !near; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        near = nx >= 0 && ny >= 0 && nx < PICTURE_W && ny < PICTURE_H &&
                               symbol[ny * PICTURE_W + nx];
                    }
                }
                if (!near) continue;
                // Colour 0 stands for the symbol, since the mask holds only black pixels. Black
                // pixels nearby but not joined to it add 0 and pull the mean down.
                sum += seen.difference[0][p[i]];
                ++n;
            }
        }
        // With no surroundings, as when the mask is empty or fills the picture, the mean is 0, so
        // the picture counts as the least clear possible.
        const double mean = n > 0 ? sum / n : 0.0;
        // Strictly less, so the lowest-numbered picture is reported on a tie.
        if (mean < worst.mean_difference) worst = SymbolClarity{mean, k};
    }
    return worst;
}

}  // namespace vision

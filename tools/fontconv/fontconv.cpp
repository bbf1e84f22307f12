// fontconv: turns the Hershey stroke fonts (.jhf), the small font's pixel
// glyphs (small_pixels.txt) and an 8 x 8 PSF1 console font (.psf.gz) into
// C++ tables that are compiled into the game.
//
//   fontconv OUT.cpp TRIPLEX.jhf SIMPLEX.jhf SMALL_PIXELS.txt CONSOLE.psf.gz

#include <zlib.h>

#include "../common/standard_options.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fonts/fonts.h"

namespace {

constexpr int FIRST_CHAR = 32;
constexpr int GLYPH_COUNT = 95;  // space to tilde
constexpr int SUBUNITS = 8;
constexpr int CAP_TOP = -12;   // Hershey y of the capital line
constexpr int DESCENDER = 16;  // Hershey y of the descender line
constexpr int PEN_UP = -32768;
constexpr int LINE_UNITS = DESCENDER - CAP_TOP;
static_assert(LINE_UNITS == fonts::LINE_UNITS);

struct Glyph {
    int advance = 0;
    std::vector<int> points;  // x, y pairs in subunits; x PEN_UP lifts the pen
};

std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A .jhf record: 5 characters of glyph number, 3 of vertex count, then the
// vertex pairs, each coordinate a letter offset from 'R'. The first pair is
// the left and right bound, " R" lifts the pen. Long records may wrap onto
// further lines, so line breaks inside a record are skipped. Glyphs are taken
// in file order: some files number every glyph alike.
std::vector<Glyph> parse_jhf(const std::string& path) {
    const std::string text = read_text(path);
    std::size_t pos = 0;
    auto next = [&]() -> char {
        while (pos < text.size() && (text[pos] == '\n' || text[pos] == '\r')) ++pos;
        if (pos >= text.size()) throw std::runtime_error(path + ": record cut short");
        return text[pos++];
    };
    std::vector<Glyph> glyphs;
    while (static_cast<int>(glyphs.size()) < GLYPH_COUNT) {
        std::string head;
        for (int i = 0; i < 8; ++i) head += next();
        const int count = std::stoi(head.substr(5, 3));
        if (count < 1) throw std::runtime_error(path + ": glyph without bounds");
        std::vector<std::pair<int, int>> raw;  // (x, y), x 1000 for pen-up
        int left = next() - 'R';
        int right = next() - 'R';
        for (int i = 1; i < count; ++i) {
            const char cx = next();
            const char cy = next();
            if (cx == ' ' && cy == 'R') {
                raw.emplace_back(1000, 0);
            } else {
                raw.emplace_back(cx - 'R', cy - 'R');
            }
        }
        int min_x = 1000, max_x = -1000, min_y = CAP_TOP, max_y = DESCENDER;
        for (auto [x, y] : raw) {
            if (x == 1000) continue;
            min_x = std::min(min_x, x);
            max_x = std::max(max_x, x);
            min_y = std::min(min_y, y);
            max_y = std::max(max_y, y);
        }
        // A few glyphs carry a right bound left of their own strokes (triplex
        // J); give them the same margin on the right as on the left.
        if (min_x < left) left = min_x;
        if (max_x > right) right = max_x + (min_x - left);

        // Parentheses, brackets and the like reach past the capital and
        // descender lines; squeeze those few vertically so that every glyph
        // stays inside the line the text occupies.
        Glyph g;
        g.advance = right - left;
        const int span = max_y - min_y;
        for (auto [x, y] : raw) {
            if (x == 1000) {
                if (!g.points.empty() && g.points[g.points.size() - 2] != PEN_UP) {
                    g.points.push_back(PEN_UP);
                    g.points.push_back(0);
                }
                continue;
            }
            g.points.push_back((x - left) * SUBUNITS);
            const int num = (y - min_y) * (DESCENDER - CAP_TOP) * SUBUNITS;
            g.points.push_back((num + span / 2) / span);
        }
        while (!g.points.empty() && g.points[g.points.size() - 2] == PEN_UP) {
            g.points.resize(g.points.size() - 2);
        }
        glyphs.push_back(std::move(g));
    }
    return glyphs;
}

std::vector<unsigned char> read_gzip(const std::string& path) {
    gzFile f = gzopen(path.c_str(), "rb");
    if (!f) throw std::runtime_error("cannot open " + path);
    std::vector<unsigned char> data;
    unsigned char buf[4096];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(f);
    if (n < 0) throw std::runtime_error(path + ": not a readable gzip file");
    return data;
}

// PSF1: magic 36 04, mode, glyph height; 256 (or 512) glyphs; with mode bit 1
// a Unicode table follows that tells which glyph shows which character.
std::vector<std::array<unsigned char, 8>> parse_psf(const std::string& path) {
    const auto data = read_gzip(path);
    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        throw std::runtime_error(path + ": not a PSF1 font");
    }
    const int mode = data[2];
    const int height = data[3];
    if (height != 8) throw std::runtime_error(path + ": glyphs are not 8 pixels high");
    const int count = (mode & 1) ? 512 : 256;
    const std::size_t table = 4 + static_cast<std::size_t>(count) * 8;
    if (data.size() < table) throw std::runtime_error(path + ": glyph data cut short");

    std::vector<int> index(128, -1);
    if (mode & 2) {
        std::size_t pos = table;
        for (int glyph = 0; glyph < count && pos + 1 < data.size(); ++glyph) {
            bool in_sequence = false;
            while (pos + 1 < data.size()) {
                const unsigned cp = data[pos] | (data[pos + 1] << 8);
                pos += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) in_sequence = true;
                if (!in_sequence && cp < 128 && index[cp] < 0) index[cp] = glyph;
            }
        }
    }
    std::vector<std::array<unsigned char, 8>> out;
    for (int c = FIRST_CHAR; c < FIRST_CHAR + GLYPH_COUNT; ++c) {
        const int glyph = index[c] >= 0 ? index[c] : c;
        std::array<unsigned char, 8> rows{};
        std::copy_n(data.begin() + 4 + glyph * 8, 8, rows.begin());
        out.push_back(rows);
    }
    return out;
}

struct PixelSize {
    int size = 0;
    int cap_row = 0;
    int rows = 0;
    std::vector<std::vector<std::string>> glyphs;  // rows of '.' and '#'
};

// The small font's pixel glyphs: comment lines ("//") first, then for each
// size a line "size N cap R" and 95 glyphs, each "glyph C" and its rows.
// Every row of a glyph is as wide as the character's simplex advance at that
// size rounded down, so a glyph never reaches past what textwidth counts.
std::vector<PixelSize> parse_pixels(const std::string& path, const std::vector<Glyph>& simplex) {
    const auto& spans = fonts::SIMPLEX_SPAN;
    std::istringstream in(read_text(path));
    std::vector<PixelSize> sizes;
    int line_no = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(line_no) + ": " + why);
    };
    for (std::string line; std::getline(in, line);) {
        ++line_no;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || (sizes.empty() && line.rfind("//", 0) == 0)) continue;
        if (line.rfind("size ", 0) == 0) {
            PixelSize ps;
            if (std::sscanf(line.c_str(), "size %d cap %d", &ps.size, &ps.cap_row) != 2 ||
                ps.size < 1 || ps.size > static_cast<int>(spans.size()) || ps.cap_row < 0) {
                fail("expected \"size N cap R\"");
            }
            sizes.push_back(ps);
        } else if (line.rfind("glyph ", 0) == 0) {
            if (sizes.empty()) fail("glyph before any size");
            PixelSize& ps = sizes.back();
            const std::string name = line.substr(6);
            const int index = static_cast<int>(ps.glyphs.size());
            const char want = static_cast<char>(FIRST_CHAR + index);
            if (index >= GLYPH_COUNT ||
                name != (want == ' ' ? std::string("space") : std::string(1, want))) {
                fail("glyph \"" + name + "\" out of order");
            }
            ps.glyphs.emplace_back();
        } else {
            if (sizes.empty() || sizes.back().glyphs.empty()) fail("pixel row outside a glyph");
            if (line.find_first_not_of(".#") != std::string::npos) fail("a row holds only . and #");
            sizes.back().glyphs.back().push_back(line);
        }
    }
    if (sizes.empty()) throw std::runtime_error(path + ": no sizes");
    for (PixelSize& ps : sizes) {
        const std::string where = path + ": size " + std::to_string(ps.size);
        if (ps.glyphs.size() != GLYPH_COUNT) throw std::runtime_error(where + ": not 95 glyphs");
        ps.rows = static_cast<int>(ps.glyphs[0].size());
        if (ps.rows < 1 || ps.rows > fonts::PIXEL_ROWS_MAX || ps.cap_row >= ps.rows) {
            throw std::runtime_error(where + ": bad row count");
        }
        const int span = spans[ps.size - 1];
        for (int g = 0; g < GLYPH_COUNT; ++g) {
            const auto& rows = ps.glyphs[g];
            const std::string which = where + " '" + static_cast<char>(FIRST_CHAR + g) + "'";
            const auto width = static_cast<std::size_t>(simplex[g].advance * span / LINE_UNITS);
            if (static_cast<int>(rows.size()) != ps.rows) {
                throw std::runtime_error(which + ": wrong number of rows");
            }
            for (const auto& r : rows) {
                if (r.size() != width) {
                    throw std::runtime_error(which + ": rows must be " + std::to_string(width) +
                                             " wide");
                }
            }
        }
    }
    return sizes;
}

void write_pixel_fonts(std::ostream& out, const std::vector<PixelSize>& sizes) {
    out << "const std::array<PixelFont, " << sizes.size() << "> simplex_pixels = {{\n";
    for (const auto& ps : sizes) {
        out << "    {" << ps.size << ", " << ps.cap_row << ", " << ps.rows << ", {{\n";
        for (const auto& rows : ps.glyphs) {
            out << "        {" << rows[0].size() << ", {";
            for (const auto& r : rows) {
                unsigned bits = 0;
                for (std::size_t c = 0; c < r.size(); ++c) {
                    if (r[c] == '#') bits |= 1u << c;
                }
                out << bits << ',';
            }
            out << "}},\n";
        }
        out << "    }}},\n";
    }
    out << "}};\n\n";
}

void write_stroke_font(std::ostream& out, const char* name, const std::vector<Glyph>& glyphs) {
    out << "static const std::int16_t " << name << "_points[] = {\n";
    std::size_t total = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        out << "    // '" << static_cast<char>(FIRST_CHAR + i) << "'\n   ";
        for (int v : glyphs[i].points) {
            out << ' ' << (v == PEN_UP ? std::string("fonts::PEN_UP") : std::to_string(v)) << ',';
        }
        out << '\n';
        total += glyphs[i].points.size();
    }
    if (total == 0) out << "    0,\n";
    out << "};\n\nconst StrokeFont " << name << " = {\n    {{\n";
    std::size_t first = 0;
    for (const auto& g : glyphs) {
        out << "        {" << g.advance << ", " << first << ", " << g.points.size() / 2 << "},\n";
        first += g.points.size() / 2;
    }
    out << "    }},\n    " << name << "_points,\n};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* usage =
        "usage: fontconv OUT.cpp TRIPLEX.jhf SIMPLEX.jhf SMALL_PIXELS.txt CONSOLE.psf.gz\n";
    if (tools::answer_standard_option(argc, argv, "fontconv", usage)) return 0;
    if (argc != 6) {
        std::fputs(usage, stderr);
        return 2;
    }
    try {
        const auto triplex = parse_jhf(argv[2]);
        const auto simplex = parse_jhf(argv[3]);
        const auto pixels = parse_pixels(argv[4], simplex);
        const auto bitmap = parse_psf(argv[5]);

        std::ostringstream out;
        out << "// Generated by fontconv from the Hershey fonts and a console font; do not edit.\n"
            << "#include \"platform/fonts/fonts.h\"\n\nnamespace fonts {\n\n";
        write_stroke_font(out, "triplex", triplex);
        write_stroke_font(out, "simplex", simplex);
        write_pixel_fonts(out, pixels);
        out << "const std::array<std::array<std::uint8_t, 8>, GLYPH_COUNT> bitmap8 = {{\n";
        for (const auto& rows : bitmap) {
            out << "    {{";
            for (unsigned char r : rows) out << static_cast<int>(r) << ',';
            out << "}},\n";
        }
        out << "}};\n\n}  // namespace fonts\n";

        std::ofstream file(argv[1], std::ios::binary);
        file << out.str();
        if (!file) throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fontconv: %s\n", e.what());
        return 1;
    }
    return 0;
}

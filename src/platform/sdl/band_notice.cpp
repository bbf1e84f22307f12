// The band's notice: the 8 x 8 font enlarged by a whole factor, words
// wrapped to the band's width, the block centred in the band.
#include "platform/sdl/band_notice.h"

#include <algorithm>

#include "platform/fonts/fonts.h"

namespace sdl {

namespace {

constexpr int GLYPH = 8;
constexpr int LINE = 12;   // a line of text and the gap under it, in font pixels
constexpr int MARGIN = 4;  // between the band's edges and the text, in font pixels
constexpr int MAX_SCALE = 3;

// text in lines of at most columns characters, broken between words, a word
// longer than a line cut where cut is allowed; false when it takes more than
// rows lines or a word would have to be cut.
bool wrap(const std::string& text, int columns, int rows, bool cut,
          std::vector<std::string>& lines) {
    lines.clear();
    if (columns < 1 || rows < 1) return false;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        std::string word =
            text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        if (!cut && word.size() > static_cast<std::size_t>(columns)) return false;
        while (!word.empty()) {
            if (!line.empty() &&
                line.size() + 1 + word.size() > static_cast<std::size_t>(columns)) {
                lines.push_back(line);
                line.clear();
                continue;
            }
            std::size_t take = std::min(word.size(), static_cast<std::size_t>(columns));
            if (take < word.size()) {
                // A path or a date is cut after a slash or a dash where it can be.
                const std::size_t mark = word.find_last_of("/-", take - 1);
                if (mark != std::string::npos && mark > 0) take = mark + 1;
            }
            if (!line.empty()) line += ' ';
            line += word.substr(0, take);
            word.erase(0, take);
            if (!word.empty()) {
                lines.push_back(line);
                line.clear();
            }
        }
    }
    if (!line.empty()) lines.push_back(line);
    return !lines.empty() && static_cast<int>(lines.size()) <= rows;
}

}  // namespace

bool band_notice_layout(const std::string& text, int width, int height,
                        const present::Rect& picture, BandNotice& out) {
    const int right = picture.x + picture.w, bottom = picture.y + picture.h;
    // Under the picture first, then beside it, then above.
    const present::Rect bands[] = {
        {0, bottom, width, height - bottom},
        {right, 0, width - right, height},
        {0, 0, picture.x, height},
        {0, 0, width, picture.y},
    };
    // The largest text that keeps every word whole; failing that, the
    // smallest, with a long word (a path) cut across lines.
    struct Try {
        int scale;
        bool cut;
    };
    constexpr Try tries[] = {{3, false}, {2, false}, {1, false}, {1, true}};
    static_assert(tries[0].scale == MAX_SCALE);
    for (const auto [scale, cut] : tries) {
        for (const present::Rect& band : bands) {
            const int columns = (band.w - 2 * MARGIN * scale) / (GLYPH * scale);
            const int rows =
                (band.h - 2 * MARGIN * scale + (LINE - GLYPH) * scale) / (LINE * scale);
            std::vector<std::string> lines;
            if (!wrap(text, columns, rows, cut, lines)) continue;
            std::size_t longest = 0;
            for (const std::string& l : lines) longest = std::max(longest, l.size());
            const int w = static_cast<int>(longest) * GLYPH * scale;
            const int h = (static_cast<int>(lines.size()) * LINE - (LINE - GLYPH)) * scale;
            out.area = present::Rect{band.x + (band.w - w) / 2, band.y + (band.h - h) / 2, w, h};
            out.scale = scale;
            out.lines = std::move(lines);
            return true;
        }
    }
    return false;
}

void band_notice_draw(const BandNotice& notice, std::uint32_t* pixels, int pitch) {
    constexpr std::uint32_t WHITE = 0xFFFFFFFFu, BLACK = 0xFF000000u;
    const int s = notice.scale;
    for (int y = 0; y < notice.area.h; ++y) {
        std::uint32_t* row =
            pixels + static_cast<std::ptrdiff_t>(notice.area.y + y) * pitch + notice.area.x;
        const std::size_t line = static_cast<std::size_t>(y / (LINE * s));
        const int gy = y / s % LINE;
        for (int x = 0; x < notice.area.w; ++x) {
            const std::string& text = notice.lines[line];
            const std::size_t c = static_cast<std::size_t>(x / (GLYPH * s));
            bool lit = false;
            if (gy < GLYPH && c < text.size()) {
                const int ch = static_cast<unsigned char>(text[c]);
                if (ch >= fonts::FIRST_CHAR && ch < fonts::FIRST_CHAR + fonts::GLYPH_COUNT) {
                    const std::uint8_t bits =
                        fonts::bitmap8[static_cast<std::size_t>(ch - fonts::FIRST_CHAR)]
                                      [static_cast<std::size_t>(gy)];
                    lit = (bits >> (7 - x / s % GLYPH)) & 1;
                }
            }
            row[x] = lit ? WHITE : BLACK;
        }
    }
}

}  // namespace sdl

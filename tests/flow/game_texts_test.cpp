// The drawn texts of the game's table of texts, each looked for in its font
// and size on the reference screen that shows it (the references are checked
// against what the game draws, pixel for pixel): a text changed in the game
// fails here by name. The printed texts are checked by the runs that print
// them.
#include <sstream>

#include "flow_support.h"
#include "game_texts.h"

namespace flowtest {
namespace {

// The lit pixels of a text as the game's fonts draw it, from the top-left
// corner of their bounds, and where it stands from the text position.
struct Glyphs {
    int width = 0, height = 0;
    int left = 0, top = 0;                  // from the text position
    std::vector<std::pair<int, int>> lit;   // from the top-left corner
    std::vector<std::pair<int, int>> edge;  // unlit pixels next to a lit one
};

Glyphs render(const char* text, int font, int size) {
    constexpr int X = 40, Y = 40;
    bgi::cleardevice();
    bgi::settextstyle(font, bgi::HORIZ_DIR, size);
    bgi::setcolor(bgi::WHITE);
    bgi::outtextxy(X, Y, text);
    const Picture p = screen_picture();
    int left = p.width, top = p.height, right = -1, bottom = -1;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.at(x, y) == bgi::BLACK) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Glyphs g;
    g.width = right - left + 1;
    g.height = bottom - top + 1;
    g.left = left - X;
    g.top = top - Y;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            if (p.at(x, y) != bgi::BLACK) {
                g.lit.emplace_back(x - left, y - top);
                continue;
            }
            const bool next_to_lit = p.at(x - 1, y) != bgi::BLACK || p.at(x + 1, y) != bgi::BLACK ||
                                     p.at(x, y - 1) != bgi::BLACK || p.at(x, y + 1) != bgi::BLACK;
            if (next_to_lit) g.edge.emplace_back(x - left, y - top);
        }
    }
    return g;
}

// The text positions (x, y) from which the glyphs stand on the screen: their
// lit pixels all of one colour and, but for a few where a frame or another
// text touches them, none of their edge.
std::vector<std::pair<int, int>> places(const Picture& screen, const Glyphs& g) {
    std::vector<std::pair<int, int>> found;
    const int allowed_touches = static_cast<int>(g.edge.size() / 5);
    for (int y = 0; y + g.height <= screen.height; ++y) {
        for (int x = 0; x + g.width <= screen.width; ++x) {
            const int colour = screen.at(x + g.lit[0].first, y + g.lit[0].second);
            // A quick look at eight edge pixels spread round the text first:
            // where most are of the text's colour nothing stands out there.
            int sampled = 0;
            for (std::size_t i = 0; i < g.edge.size(); i += g.edge.size() / 8 + 1) {
                sampled += screen.at(x + g.edge[i].first, y + g.edge[i].second) == colour;
            }
            if (sampled > 3) continue;
            bool all = true;
            for (const auto& [dx, dy] : g.lit) {
                if (screen.at(x + dx, y + dy) != colour) {
                    all = false;
                    break;
                }
            }
            if (!all) continue;
            int touches = 0;
            for (const auto& [dx, dy] : g.edge) {
                if (screen.at(x + dx, y + dy) == colour && ++touches > allowed_touches) break;
            }
            if (touches <= allowed_touches) found.emplace_back(x - g.left, y - g.top);
        }
    }
    return found;
}

// The text stands on the screen drawn whole, or (as window_print draws it) a
// word at a time: each word on one line, each one further right.
bool stands_on(const Picture& screen, const DrawnText& t) {
    if (!places(screen, render(t.text, t.font, t.size)).empty()) return true;
    std::istringstream words(t.text);
    std::vector<std::vector<std::pair<int, int>>> found;
    for (std::string word; words >> word;) {
        found.push_back(places(screen, render(word.c_str(), t.font, t.size)));
    }
    // Some place of the first word from which every next word follows on its line.
    for (const auto& start : found.front()) {
        std::pair<int, int> at = start;
        bool line = true;
        for (std::size_t i = 1; i < found.size() && line; ++i) {
            line = false;
            for (const auto& p : found[i]) {
                if (p.second == at.second && p.first > at.first) {
                    at = p;
                    line = true;
                    break;
                }
            }
        }
        if (line) return true;
    }
    return false;
}

class GameTexts : public testing::Test {
protected:
    void SetUp() override {
        headless::start_text("");
        ASSERT_TRUE(headless::start_graphics());
    }
};

TEST_F(GameTexts, EveryDrawnTextStandsOnItsScreen) {
    for (const DrawnText& t : drawn_texts) {
        SCOPED_TRACE(testing::Message() << '"' << t.text << "\" on " << t.screen);
        Picture screen;
        std::string why;
        ASSERT_TRUE(read_picture(reference_path(t.screen), screen, why)) << why;
        EXPECT_TRUE(stands_on(screen, t)) << "not drawn in its font and size";
    }
}

}  // namespace
}  // namespace flowtest

// The game's own help text, data/instruct.sif: within the viewer's limits,
// and every page inside its window with its text clear of its pictures.
#include <algorithm>

#include "dialogs_fixture.h"

namespace {

// Binary mode keeps a carriage return in its line, so that the limits test can find it.
std::vector<std::string> file_lines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The same text without pictures, and without text either.
std::vector<std::string> without_pictures(std::vector<std::string> lines) {
    // A leading "#" makes the line a comment, which the viewer does not keep: "i 12,1,2,1" becomes
    // "#i 12,1,2,1" and draws nothing, while the text around it flows as before.
    for (std::string& line : lines) {
        if (!line.empty() && line[0] == 'i') line = "#" + line;
    }
    return lines;
}

std::vector<std::string> without_text(std::vector<std::string> lines) {
    lines = without_pictures(lines);
    for (std::string& line : lines) {
        // The type letter stays, so "p Title" becomes "p" and still starts a page but prints
        // nothing. Page breaks therefore fall where they do in the full text.
        if (!line.empty() && (line[0] == 'p' || line[0] == 'd')) line.resize(1);
    }
    return lines;
}

struct Page {
    // The whole screen when the script ran out, and whether "Next >" was hidden then.
    Screen screen;
    bool last;
};

class InstructFileTest : public DialogTest {
protected:
    void SetUp() override {
        // The base SetUp empties stone_set, so the pictures are loaded after it.
        DialogTest::SetUp();
        use_set("tiles.set", 0);
        lines_ = file_lines(VARLO_SOURCE_DIR "/data/instruct.sif");
        ASSERT_FALSE(lines_.empty());
    }

    // Page n of text, as the viewer shows it after n presses of ">".
    static Page page(const std::vector<std::string>& lines, int n) {
        write_text("instruct.sif", joined(lines));
        // For n = 2 the script is "type >>"; for 0 it is empty and the first page stays. Either
        // way the input runs out in the viewer, which leaves the page on the screen.
        start(n == 0 ? "" : "type " + std::string(static_cast<std::size_t>(n), '>') + "\n");
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
        return Page{screen_copy(), !shown(2)};
    }

    std::vector<std::string> lines_;
};

TEST_F(InstructFileTest, ItIsWithinTheViewersLimits) {
    int kept = 0;
    for (const std::string& line : lines_) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size() + 1, 99u);  // with its line feed: never split
        EXPECT_EQ(line.find('\r'), std::string::npos);
        // Counts as the viewer does: comments take no place, empty lines do.
        if (line.empty() || line[0] != '#') ++kept;
    }
    EXPECT_LE(kept, VIEWER_LINES);

    write_text("instruct.sif", joined(lines_));
    start("");
    EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
    // An "e" line before the end of the file would stop the reading early and make line_count
    // smaller than kept.
    EXPECT_EQ(viewer.line_count, kept);  // nothing left unread
    EXPECT_EQ(viewer.lines[0][0], 'p');
    EXPECT_EQ(viewer.lines[viewer.line_count - 1][0], 'e');
    for (int n = 0; n < viewer.line_count; ++n) {
        EXPECT_NE(std::string("pdie").find(viewer.lines[n][0]), std::string::npos)
            << viewer.lines[n].data();  // nothing that only clicks
    }
}

TEST_F(InstructFileTest, EveryPageFitsItsWindowAndKeepsTextOffThePictures) {
    const int w = bgi::SCREEN_WIDTH;
    int pages = 0;
    // The bound ends the loop even if no page ever reports itself as the last; the final check
    // then fails.
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE(testing::Message() << "page " << n + 1);
        // The same page is drawn three times: complete, without pictures, and without both. Pixels
        // that differ between the first two belong to pictures, those between the last two to
        // text.
        const Page full = page(lines_, n);
        const Page text = page(without_pictures(lines_), n);
        const Page bare = page(without_text(lines_), n);
        // If the variants broke into pages differently, the comparisons below would set unrelated
        // pages against each other.
        ASSERT_EQ(full.last, text.last);
        ASSERT_EQ(full.last, bare.last);

        // The pictures and arrows: what the pictures change.
        std::vector<bool> near_picture(full.screen.size(), false);
        int picture_pixels = 0;
        for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < w; ++x) {
                if (full.screen[y * w + x] == text.screen[y * w + x]) continue;
                ++picture_pixels;
                // Three cells across, 45 apart and 44 wide, cover 281 to 414; three down, 50 apart
                // and 49 high, cover 261 to 409.
                EXPECT_TRUE(x >= 281 && x <= 414 && y >= 261 && y <= 409)
                    << "picture outside its cells at " << x << "," << y;
                // Marks a margin of two pixels around each picture pixel, so text that merely
                // touches a picture counts as well: a pixel at (300, 300) marks 298 to 302 both
                // ways. Clamping keeps the index on the screen.
                for (int dy = -2; dy <= 2; ++dy) {
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int px = std::clamp(x + dx, 0, w - 1);
                        const int py = std::clamp(y + dy, 0, bgi::SCREEN_HEIGHT - 1);
                        near_picture[py * w + px] = true;
                    }
                }
            }
        }
        // The text: what the lines' contents add.
        int text_pixels = 0, stray = 0, on_pictures = 0;
        for (int y = 0; y < bgi::SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < w; ++x) {
                const int i = y * w + x;
                if (text.screen[i] == bare.screen[i]) continue;
                ++text_pixels;
                // Inside the window's frame, and above the buttons, which start at y 390.
                stray += !(x >= 81 && x <= 519 && y >= 151 && y <= 385);
                on_pictures += near_picture[i];
            }
        }
        // A page without text would pass the two checks below without proving anything.
        EXPECT_GT(text_pixels, 500);
        EXPECT_EQ(stray, 0);
        EXPECT_EQ(on_pictures, 0) << picture_pixels << " picture pixels";
        ++pages;
        if (full.last) break;
    }
    EXPECT_GE(pages, 5);
    EXPECT_LT(pages, 20);  // the last page came
}

}  // namespace

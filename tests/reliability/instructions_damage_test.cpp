// The help text "instruct.sif" damaged: lines cut and split, without an end
// line, with a first line that starts no page, and with broken picture lines.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/program.h"
#include "scratch.h"
#include "screens/dialogs.h"

namespace reliability {
namespace {

class InstructionsDamage : public Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        const Bytes set = striped_set(0);
        for (std::size_t k = 0; k < stone_set.pictures.size(); ++k)
            std::memcpy(stone_set.pictures[k].data(), set.data() + k * PICTURE_BYTES,
                        PICTURE_BYTES);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
    }

    // Opens the viewer on text with the keys given (Esc added), and answers
    // whether it closed by itself; the screen must then be as before.
    bool view(const std::string& text, const std::string& keys) {
        write_bytes("instruct.sif", Bytes(text.begin(), text.end()));
        restart((keys + "key 27\n").c_str());
        const std::vector<std::uint8_t> before(bgi::screen_pixels(),
                                               bgi::screen_pixels() + 640 * 480);
        try {
            instructions_viewer();
        } catch (const dos::ProgramEnd&) {
            return false;
        }
        EXPECT_EQ(window_is_open(), 0);
        EXPECT_EQ(std::memcmp(before.data(), bgi::screen_pixels(), before.size()), 0);
        return true;
    }

    // How many pixels of the page below its title line are not the page's
    // blue: the picture cells, their arrows, and anywhere else on the page.
    static int picture_pixels() {
        int n = 0;
        for (int y = 200; y <= 385; ++y)
            for (int x = 81; x <= 519; ++x) n += bgi::getpixel(x, y) != bgi::BLUE;
        return n;
    }
};

// Every length of the real help text, and one line feed more: it opens,
// pages and closes.
TEST_F(InstructionsDamage, EveryTruncationOfTheHelpTextPagesAndCloses) {
    const Bytes real = read_bytes(std::string(VARLO_SOURCE_DIR) + "/data/instruct.sif");
    ASSERT_GT(real.size(), 100u);
    const std::string text(real.begin(), real.end());
    for (std::size_t size = 0; size <= text.size() + 1; ++size) {
        SCOPED_TRACE(size);
        EXPECT_TRUE(view(size <= text.size() ? text.substr(0, size) : text + "\n",
                         "key 62\nkey 62\nkey 60\n"));
        EXPECT_LE(viewer.line_count, VIEWER_LINES);
    }
}

TEST_F(InstructionsDamage, FilesOfOneByte) {
    for (const char fill : {'\0', '\xFF', 'p', 'e', 'i', '\n'}) {
        SCOPED_TRACE(static_cast<int>(fill));
        EXPECT_TRUE(view(std::string(3000, fill), "key 62\nkey 62\nkey 60\n"));
        EXPECT_LE(viewer.line_count, VIEWER_LINES);
    }
}

// Lines of 99 characters stay one line; 100 and more are split into 100-byte
// pieces, each a line of its own; 35 lines are kept, comments not counted.
TEST_F(InstructionsDamage, LineLengthsAndTheLineLimit) {
    const struct {
        std::string text;
        int kept;
    } cases[] = {
        {"p " + std::string(96, 'a') + "\ne\n", 2},   // 99 with its line feed
        {"p " + std::string(97, 'a') + "\ne\n", 3},   // 100: the line feed is a line
        {"p " + std::string(250, 'a') + "\ne\n", 4},  // 253: three pieces
        {std::string(40 * 3, '\n'), 35},
        {[] {
             std::string t;
             for (int i = 0; i < 60; ++i) t += "# note\nd line\n";
             return t;
         }(),
         35},
        {[] {
             std::string t;
             for (int i = 0; i < 34; ++i) t += "d line\n";
             return t + "e\nd after the end\n";
         }(),
         35},
        {[] {
             std::string t;
             for (int i = 0; i < 35; ++i) t += "d line\n";
             return t + "e\n";
         }(),
         35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_TRUE(view(c.text, "key 62\n"));
        EXPECT_EQ(viewer.line_count, c.kept);
    }
}

// Picture lines: four numbers in range draw; anything else draws nothing.
TEST_F(InstructionsDamage, PictureLinesAtTheirEdges) {
    const struct {
        const char* line;
        bool draws;
    } cases[] = {
        {"i 0,0,0,0", true},
        {"i 71,2,2,1", true},
        {"i 12,1,2,1", true},
        {"i -1,0,0,0", false},
        {"i 72,0,0,0", false},
        {"i 0,-1,0,0", false},
        {"i 0,3,0,0", false},
        {"i 0,0,-1,0", false},
        {"i 0,0,3,0", false},
        {"i 0,0,0", false},
        {"i 0,0", false},
        {"i 0", false},
        {"i", false},
        {"i ", false},
        {"i ,,,", false},
        {"i 0;0;0;0", false},
        {"i 99999999999999999999,0,0,0", false},
        {"i 0,0,0,99999999999999999999", false},
        {"i 0,0,0,-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = std::string("p Page\n") + c.line + "\n";
        // The page as drawn: the viewer is stopped at its wait for a key.
        write_bytes("instruct.sif", Bytes(text.begin(), text.end()));
        restart("");
        bool waited = false;
        try {
            instructions_viewer();
        } catch (const dos::ProgramEnd&) {
            waited = true;
        }
        ASSERT_TRUE(waited);
        EXPECT_EQ(picture_pixels() > 0, c.draws);
        gui_reset_for_tests();
    }
}

// A text whose first line starts no page is drawn on a cleared page; without
// an "e" line the last kept line ends the text; "<" finds no line before the first.
TEST_F(InstructionsDamage, TextsWithoutTheirFramingLines) {
    const char* texts[] = {
        "d no page line\nd more\n",
        "d first\np second page\nd text\n",
        "i 0,0,0,1\np page\ne\n",
        "e\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(view(text, "key 60\nkey 62\nkey 62\nkey 62\nkey 60\nkey 60\n"));
    }
    // The end of the kept lines hides "Next >" as an "e" line does; a page
    // that has another after it shows it.
    const struct {
        const char* text;
        bool next_shown;
    } pages[] = {
        {"p only page\nd no end line\n", false},
        {"p first\np second\n", true},
        {"d first, no page line\np second\n", true},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.text);
        write_bytes("instruct.sif", Bytes(c.text, c.text + std::strlen(c.text)));
        restart("");
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);  // stopped at its wait
        const auto next =
            std::find_if(button_table.begin(), button_table.end(), [](const ButtonSlot& b) {
                return (b.flags & BUTTON_IN_USE) != 0 && std::strcmp(b.caption, "Next >") == 0;
            });
        ASSERT_NE(next, button_table.end());
        EXPECT_EQ((next->flags & BUTTON_SHOWN) != 0, c.next_shown);
        gui_reset_for_tests();
    }
}

}  // namespace
}  // namespace reliability

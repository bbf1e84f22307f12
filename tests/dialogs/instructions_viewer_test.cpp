// The instructions viewer: reading "instruct.sif", its line types, paging
// with buttons and keys, the missing file, and damaged files.
#include <cstring>
#include <random>

#include "dialogs_fixture.h"

namespace {

// The window is (80, 150)-(520, 420); the buttons stand at y 390: "< Prev"
// (id 1) at x 90, "Next >" (2) at 180, "Done" (3) at 450.
constexpr const char* PREV = "click 95 395\n";
constexpr const char* NEXT = "click 185 395\n";
constexpr const char* DONE = "click 455 395\n";

// White pixels on text line k of the page (18 pixels apart from y 153).
int text_on_line(int k) {
    return count_colour(81, 153 + 18 * k, 519, 167 + 18 * k, bgi::WHITE);
}

// Everything in the page's nine picture cells that is not the blue page.
int drawn_in_picture_cells() {
    return (134 * 149) - count_colour(281, 261, 414, 409, bgi::BLUE);
}

class InstructionsViewerTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        use_set("tiles.set", 0);
    }
    // Runs the viewer on text until the script runs out, and leaves its page
    // on the screen.
    static void show(std::string_view text, const std::string& script = "") {
        write_text("instruct.sif", text);
        start(script);
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
    }
};

const char* const THREE_LINES = "p Title\nd Some text.\ne\n";
const char* const TWO_PAGES = "p One\nd first\np Two\nd second\ne\n";

TEST_F(InstructionsViewerTest, AOnePageText) {
    show(THREE_LINES);
    EXPECT_GT(text_on_line(0), 20);  // Title
    EXPECT_GT(text_on_line(1), 20);  // Some text.
    EXPECT_EQ(text_on_line(2), 0);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(count_colour(90, 390, 250, 411, bgi::LIGHTBLUE), 0);  // hidden, not just dead
}

TEST_F(InstructionsViewerTest, DoneEscAndLineFeedClose) {
    write_text("instruct.sif", THREE_LINES);
    for (const char* script : {DONE, "key 27\n", "key 10\n", "move 455 395\nkey 13\n"}) {
        SCOPED_TRACE(script);
        start(script);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        const Screen before = screen_copy();
        instructions_viewer();
        EXPECT_TRUE(headless::script_done());
        EXPECT_EQ(screen_copy(), before);
        for (int id : {1, 2, 3}) EXPECT_EQ(slot_of(id), -1);
    }
}

TEST_F(InstructionsViewerTest, WhatDoesNotClose) {
    for (const char* script :
         {"move 300 200\nkey 13\n", "click 300 200\n", "type x\n", NEXT, PREV, "type <>\n"}) {
        SCOPED_TRACE(script);
        show(THREE_LINES, script);
        EXPECT_TRUE(headless::script_done());
        EXPECT_EQ(viewer.page_start, 0);
    }
}

TEST_F(InstructionsViewerTest, TwoPages) {
    show(TWO_PAGES);
    EXPECT_FALSE(shown(1));
    EXPECT_TRUE(shown(2));
    EXPECT_TRUE(matches_reference("dialog_viewer_two_pages", screen_picture(80, 150, 520, 420)));
    const Screen first = screen_copy();

    show(TWO_PAGES, NEXT);
    EXPECT_EQ(viewer.page_start, 2);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_GT(text_on_line(0), 20);
    EXPECT_GT(text_on_line(1), 20);
    EXPECT_NE(screen_copy(), first);

    for (const std::string& back : {std::string(NEXT) + PREV, std::string("type ><\n")}) {
        SCOPED_TRACE(back);
        show(TWO_PAGES, back);
        EXPECT_EQ(viewer.page_start, 0);
        EXPECT_EQ(screen_copy(), first);
    }
    // ">" on the last page, where "Next >" is hidden, draws it again.
    show(TWO_PAGES, "type >>\n");
    EXPECT_EQ(viewer.page_start, 2);
    EXPECT_FALSE(shown(2));
    // A click where "Next >" is hidden does nothing.
    show(TWO_PAGES, std::string(NEXT) + NEXT);
    EXPECT_EQ(viewer.page_start, 2);
}

TEST_F(InstructionsViewerTest, CommentsDoNotCount) {
    // 34 kept lines among 34 comments, the "e" line last.
    std::string text = "# first\np Page\n";
    for (int i = 0; i < 32; ++i) text += "d\n#comment\n";
    text += "# just before the end\ne\nd never read\n";
    show(text);
    EXPECT_EQ(viewer.line_count, 34);
    EXPECT_EQ(viewer.lines[33][0], 'e');
    EXPECT_FALSE(shown(2));
}

TEST_F(InstructionsViewerTest, AtMost35LinesAreKept) {
    std::string text = "p Page\n";
    for (int i = 0; i < 40; ++i) text += "d" + std::to_string(i) + "\n";
    text += "e\n";
    show(text);
    EXPECT_EQ(viewer.line_count, 35);
    EXPECT_STREQ(viewer.lines[34].data(), "d33\n");
    // The kept lines end the text: its last page has no "Next >".
    EXPECT_FALSE(shown(2));
}

TEST_F(InstructionsViewerTest, LongLinesAreSplit) {
    // 106 characters with the line feed: 99 go into the first piece, and the
    // rest is a line of its own, typed by its first character ("x": a click).
    std::string words;
    while (words.size() < 97) words += words.size() % 8 == 7 ? ' ' : 'a';
    const std::string text = "p Page\nd " + words + "x more\ne\n";
    settings.sound_on = 1;
    show(text);
    EXPECT_EQ(viewer.line_count, 4);
    EXPECT_EQ(std::strlen(viewer.lines[1].data()), 99u);
    EXPECT_EQ(viewer.lines[2][0], 'x');
    ASSERT_EQ(headless::tones().size(), 1u);
}

TEST_F(InstructionsViewerTest, PictureLines) {
    // Picture 6 (colour solid_set_colour(6)) in cell (7, 6) with an arrow, and in
    // cell (6, 4) without one.
    const int colour = solid_set_colour(6, 0);
    show("p Pictures\ni 12,1,2,1\ni 13,0,0,0\ne\n");
    EXPECT_TRUE(matches_reference("dialog_viewer_pictures", screen_picture(80, 150, 520, 420)));
    EXPECT_EQ(count_colour(281, 261, 324, 309, colour), 44 * 49);  // (6, 4): whole
    // (7, 6): the picture, with the arrow's tip over its upper left corner.
    EXPECT_EQ(pixel(326 + 43, 361 + 48), colour);
    EXPECT_GT(count_colour(326, 361, 369, 409, bgi::LIGHTRED), 0);
    EXPECT_GT(count_colour(326, 361, 369, 409, colour), 44 * 49 / 2);
    // Nothing but those two and the arrow's tail.
    EXPECT_EQ(count_colour(281, 261, 414, 409, colour) +
                  count_colour(281, 261, 414, 409, bgi::LIGHTRED) +
                  count_colour(281, 261, 414, 409, bgi::WHITE) +
                  count_colour(281, 261, 414, 409, bgi::BLUE),
              134 * 149);
    EXPECT_EQ(count_colour(281, 261, 414, 409, bgi::LIGHTRED),
              count_colour(0, 0, 639, 479, bgi::LIGHTRED));
}

TEST_F(InstructionsViewerTest, PictureLinesThatDrawNothing) {
    const char* const lines[] = {
        "i 12,1\n",       // too few numbers
        "i 12,1,2\n",     //
        "i\n",            //
        "i x,1,1,1\n",    //
        "i 12 1 1 1\n",   // no commas
        "i 72,0,0,0\n",   // no such stone
        "i -1,0,0,1\n",   //
        "i 12,3,0,1\n",   // outside the page's picture cells
        "i 12,0,-1,1\n",  //
        "i 12,0,3,0\n",   //
        "i 99999999999999999999,0,0,0\n",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        show(std::string("p Page\n") + line + "e\n");
        EXPECT_EQ(drawn_in_picture_cells(), 0);
        EXPECT_EQ(count_colour(0, 0, 639, 479, bgi::LIGHTRED), 0);
    }
    // Never the numbers of an earlier line.
    show("p Page\ni 40,0,0,0\ni 70\ne\n");
    EXPECT_EQ(count_colour(281, 261, 414, 409, solid_set_colour(20, 0)), 44 * 49);
    EXPECT_EQ(drawn_in_picture_cells(), 44 * 49);
}

TEST_F(InstructionsViewerTest, TheSeparatorIsSkippedWhateverItIs) {
    struct Case {
        const char* text;
        int line_of_b;
    };
    const Case cases[] = {
        {"p A\nd\nd B\ne\n", 1},   // the line feed was the separator: no new line
        {"p A\nd \nd B\ne\n", 2},  // an empty line
        {"p A\nd-B\ne\n", 1},      // any separator
        {"p\nd B\ne\n", 0},        // a "p" line with nothing to print
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        show(c.text);
        for (int k = 0; k < 4; ++k) {
            if (k == c.line_of_b) {
                EXPECT_GT(text_on_line(k), 10) << k;
            } else if (k > 0) {
                EXPECT_EQ(text_on_line(k), 0) << k;
            }
        }
    }
}

TEST_F(InstructionsViewerTest, LinesOfOtherTypesClickEachTimeTheirPageIsDrawn) {
    const char* const text = "p A\n\nz unknown\nd B\ne\n";
    show(text);
    EXPECT_EQ(headless::tones_text(), "2000 50\n2000 50\n");
    show(text, "type >\n");  // the same page drawn again
    EXPECT_EQ(headless::tones().size(), 4u);
    settings.sound_on = 0;
    show(text);
    EXPECT_TRUE(headless::tones().empty());
}

TEST_F(InstructionsViewerTest, WithoutAnEndTheLastKeptLineEndsIt) {
    show("p One\nd a\np Two\nd b\n", NEXT);
    EXPECT_EQ(viewer.page_start, 2);
    EXPECT_FALSE(shown(2));
    show("p One\nd a\np Two\nd b\n", "type >>>\n");
    EXPECT_EQ(viewer.page_start, 2);
}

TEST_F(InstructionsViewerTest, AFirstLineThatIsNoPageStartStillStartsAClearPage) {
    const char* const text = "d X\ni 40,0,0,0\np Y\nd Z\ne\n";
    show(text);
    EXPECT_GT(text_on_line(0), 5);
    EXPECT_EQ(drawn_in_picture_cells(), 44 * 49);
    const Screen first = screen_copy();
    show(text, std::string(NEXT) + PREV);
    EXPECT_EQ(viewer.page_start, 0);
    EXPECT_EQ(screen_copy(), first);
    // An empty file: one blank page with only "Done".
    show("");
    EXPECT_EQ(viewer.line_count, 0);
    EXPECT_FALSE(shown(1));
    EXPECT_FALSE(shown(2));
    EXPECT_TRUE(shown(3));
}

TEST_F(InstructionsViewerTest, DosLineEndsReadAsLineFeeds) {
    show("p A\r\nd B\r\ne\r\n");
    EXPECT_STREQ(viewer.lines[1].data(), "d B\n");
    EXPECT_GT(text_on_line(1), 10);
    EXPECT_FALSE(shown(2));
}

TEST_F(InstructionsViewerTest, AMissingFileWaitsForEsc) {
    start("");
    EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
    EXPECT_TRUE(matches_reference("dialog_viewer_missing_file", screen_picture(80, 150, 520, 420)));
    EXPECT_EQ(slot_of(3), -1);

    start("type x\nclick 455 395\nkey 13 10\n");
    EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);

    start("type x\nclick 455 395\nkey 13 10 27\n");
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(0, 0, 639, 479);
    const Screen before = screen_copy();
    instructions_viewer();
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_EQ(screen_copy(), before);
}

// Text too long for its page is cut above the buttons, and a word wider than
// the page is cut off at the window's frame, so nothing is drawn outside it.
TEST_F(InstructionsViewerTest, TextStaysInsideThePage) {
    std::string tall = "p Tall\n";
    for (int i = 0; i < 30; ++i)
        tall += "d some words that fill a line of the page, again and again\n";
    const std::string wide = "p Wide\nd " + std::string(60, 'W') + "\nd after\ne\n";
    for (const std::string& text : {tall, wide}) {
        SCOPED_TRACE(text.substr(0, 6));
        write_text("instruct.sif", text);
        start("");
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
        EXPECT_EQ(count_colour(0, 0, 639, 479, bgi::GREEN), 640 * 480 - 441 * 271);
        EXPECT_EQ(count_colour(81, 386, 519, 389, bgi::WHITE), 0);  // above the buttons
        if (text == tall) {
            // Full down to its last line (the twelfth: a thirteenth's
            // descenders would reach below the page).
            EXPECT_GT(text_on_line(11), 10);
        }
    }
    // The wide word goes to a new line, as any piece wider than the window
    // does, and leaves the line after the title empty; "after" follows it.
    EXPECT_EQ(text_on_line(1), 0);
    EXPECT_GT(text_on_line(2), 10);
    EXPECT_GT(text_on_line(3), 10);
}

// Corner cases of reading and flowing the help text, each a small help text
// checked by the page drawn and the tones played: which text lines of the page
// hold text, what reaches the window's right edge, and, where one is given,
// another text that must draw exactly the same page.
struct ViewerCase {
    const char* name;
    std::string text;
    std::string same_page_as;  // empty: none
    const char* lines;         // line k of the page: 'x' text, '.' empty, '>' text up to the frame
    const char* tones;
};

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

std::vector<ViewerCase> viewer_cases() {
    // 98 characters before the line end: type, separator, 96 of content
    // ending "... abcd a"; then "Z" on a line of its own.
    const std::string long_line = "d " + repeated("abcd ", 19) + "a";
    // Five lines that fill two text lines each, then a last line whose words
    // run past the page's bottom, then a short line that would fit after them.
    const std::string full =
        "p Cut\n" + repeated("d some words that fill a line of the page, again and again\n", 5) +
        "d last " + repeated("xxxxxxxxxxxx ", 7) + "\n";
    return {
        {"DosLineOf98Characters", "p Page\r\n" + long_line + "\r\nd Z\r\ne\r\n",
         "p Page\n" + long_line + "\nd Z\ne\n", "xxxxx.", ""},
        {"CutPageKeepsItsOrder", full + "d Z\ne\n", full + "e\n", "xxxxxxxxxxxx.", ""},
        {"WordWiderThanTheWindow", "p Wide\nd short " + std::string(60, 'W') + " after\ne\n", "",
         "xx>x.", ""},
    };
}

void PrintTo(const ViewerCase& c, std::ostream* os) {
    *os << c.name;
}

class ViewerCaseTest : public InstructionsViewerTest,
                       public testing::WithParamInterface<ViewerCase> {
protected:
    // The page of text on a green screen; what the window's frame and the
    // screen beyond it show is checked on the way.
    static Picture page_of(const std::string& text) {
        write_text("instruct.sif", text);
        start("");
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
        EXPECT_EQ(count_colour(0, 0, 639, 479, bgi::GREEN), 640 * 480 - 441 * 271)
            << "drawn outside the window";
        EXPECT_EQ(count_colour(520, 150, 520, 420, bgi::WHITE), 271) << "the right frame";
        return screen_picture(80, 150, 520, 420);
    }
};

TEST_P(ViewerCaseTest, DrawsThePageAndTheTones) {
    const ViewerCase& c = GetParam();
    settings.sound_on = 1;
    const Picture page = page_of(c.text);
    EXPECT_EQ(headless::tones_text(), c.tones);
    for (int k = 0; c.lines[k] != '\0'; ++k) {
        SCOPED_TRACE("text line " + std::to_string(k));
        EXPECT_EQ(text_on_line(k) > 0, c.lines[k] != '.');
        const int at_edge = count_colour(510, 153 + 18 * k, 519, 167 + 18 * k, bgi::WHITE);
        EXPECT_EQ(at_edge > 0, c.lines[k] == '>');
    }
    if (!c.same_page_as.empty()) {
        const Picture reference = page_of(c.same_page_as);
        EXPECT_EQ(page.differences(reference), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(CornerCases, ViewerCaseTest, testing::ValuesIn(viewer_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged files of every kind: the viewer keeps to its 35 lines of 100
// bytes and never draws outside its window, whatever it is given.
TEST_F(InstructionsViewerTest, DamagedFilesStayInsideTheWindow) {
    std::mt19937 random(1996);
    const std::string alphabet = "pdie#z\n\n\n,,,0123456789-+ \r\t";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 600);
    for (int round = 0; round < 200; ++round) {
        std::string text(static_cast<std::size_t>(length(random)), ' ');
        for (char& c : text) c = alphabet[pick(random)];
        if (round % 5 == 0) text[text.size() / 2 % (text.size() + 1)] = '\0';
        SCOPED_TRACE(round);
        write_text("instruct.sif", text);
        start("type >><>>>\n");
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 0, 639, 479);
        EXPECT_THROW(instructions_viewer(), dos::ProgramEnd);
        EXPECT_LE(viewer.line_count, VIEWER_LINES);
        EXPECT_GE(viewer.page_start, 0);
        EXPECT_LT(viewer.page_start, std::max<int>(viewer.line_count, 1));
        const int outside =
            count_colour(0, 0, 639, 479, bgi::GREEN) - count_colour(80, 150, 520, 420, bgi::GREEN);
        ASSERT_EQ(outside, 640 * 480 - 441 * 271);
    }
}

}  // namespace

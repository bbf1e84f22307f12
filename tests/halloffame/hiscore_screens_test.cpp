// The hall-of-fame screens run on the headless backend: the name entry fed
// by scripted keys and clicks, and the table screen's texts, colours and dates.
#include <array>
#include <cctype>
#include <cstring>
#include <string>

#include "game/game.h"
#include "gui/gui.h"
#include "hof_fixture.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/program.h"
#include "screens/screens.h"
#include "support/test_screen.h"

namespace {

std::uint8_t at(const Screen& s, int x, int y) {
    return s[static_cast<std::size_t>(y * bgi::SCREEN_WIDTH + x)];
}

class HofScreenTest : public HofDirTest {
protected:
    // Starts the backend with script, graphics and the pointer, and a game
    // that ended with this score (won when no stones are left).
    void start(const std::string& script, std::int16_t score, std::int16_t stones_left,
               std::int16_t quads = 0) {
        headless::start_text("clock 1996-03-05 12:00:00\n" + script);
        bgi::reset_for_tests();
        gui_reset_for_tests();
        ASSERT_EQ(gui_start(), 0);
        ASSERT_NE(mouse_reset(), 0);
        settings = Settings{1, 0};  // sound on, so the click cue is heard
        game = GameState{};
        game.bag.position = static_cast<std::int16_t>(STONE_COUNT - stones_left);
        ASSERT_EQ(bag_left(), stones_left);
        game.score = score;
        game.quad_count = quads;
    }

    void TearDown() override {
        gui_reset_for_tests();
        HofDirTest::TearDown();
    }
};

// --- the name entry ------------------------------------------------------------------

// Save is a push button at (440, 290): its inside starts one pixel in. The
// wait after it keeps the script going while the entry looks for a key. A
// click right after typed keys would reach the entry while they still wait,
// and a waiting key goes first; a snap waits until the keys are taken.
#define CLICK_SAVE "click 445 300\nwait 1\n"

struct NameCase {
    const char* label;
    int waiting_key;  // a key already in the buffer when the entry opens, -1 none
    const char* script;
    const char* stored;
    int clicks;  // 2000 Hz 50 ms tones expected
};

const NameCase NAME_CASES[] = {
    {"26 letters keep 25 and click once", -1, "type ABCDEFGHIJKLMNOPQRSTUVWXYZ\nkey 13\n",
     "ABCDEFGHIJKLMNOPQRSTUVWXY", 1},
    {"backspace on empty, then two letters and one backspace", -1,
     "key 8 8\ntype Ab\nkey 8\nkey 13\n", "A", 0},
    {"Enter with nothing typed stores an empty name", -1, "key 13\n", "", 0},
    {"Save with nothing typed stores Anonymous", -1, CLICK_SAVE, "Anonymous", 0},
    {"Save stores what was typed", -1, "type Bo b\nsnap typed.png\n" CLICK_SAVE, "Bo b", 0},
    {"Esc after typing stores Anonymous", -1, "type Mary\nkey 27\n", "Anonymous", 0},
    {"a click outside Save is ignored", -1, "click 200 300\ntype Z\nkey 13\n", "Z", 0},
    {"a cursor key is two presses: 0 redraws, 72 types H", -1, "key 0 72\nkey 13\n", "H", 0},
    {"control and high codes are not typed", -1, "key 9 10 127 200\ntype q\nkey 13\n", "q", 0},
    {"a waiting letter starts the name", 'W', "type in\nkey 13\n", "Win", 0},
    {"a waiting Enter stores an empty name at once", 13, "", "", 0},
    {"a waiting Esc stores Anonymous at once", 27, "", "Anonymous", 0},
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class HofNameEntryTest : public HofScreenTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(HofNameEntryTest, StoresTheName) {
    const NameCase& c = GetParam();
    start(c.script, 95, 0, 2);  // a won 95 beats the default table's 80
    ASSERT_EQ(hof_default(), 0);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(0, 24, 639, 479);
    const Screen before = screen_copy();
    if (c.waiting_key >= 0) {
        ASSERT_TRUE(dos::key_buffer_push(c.waiting_key));
    }

    hof_enter_name(0);

    EXPECT_EQ(window_is_open(), 0);
    EXPECT_EQ(screen_copy(), before) << "the screen under the window was not put back";
    for (const ButtonSlot& b : button_table)
        EXPECT_EQ(b.flags & BUTTON_IN_USE, 0) << "Save outlived the window";

    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[2].name, c.stored);
    EXPECT_EQ(hof_table[2].final_score, 95);
    EXPECT_EQ(hof_table[2].quads, 2);
    EXPECT_EQ(hof_table[2].stones_left, 0);
    EXPECT_EQ(hof_table[7].final_score, 80) << "the displaced winner moves down";

    int clicks = 0;
    for (const headless::Tone& t : headless::tones()) {
        EXPECT_EQ(t.hertz, 2000u);
        EXPECT_EQ(t.ms, 50);
        ++clicks;
    }
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, HofNameEntryTest, ::testing::ValuesIn(NAME_CASES),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Runs the name entry until its script runs out while it still waits: the
// window stays on the screen for inspection, and nothing may have been stored.
Screen run_until_script_ends(const Bytes& file_before) {
    try {
        hof_enter_name(0);
        ADD_FAILURE() << "the name entry ended by itself";
    } catch (const dos::ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
    EXPECT_EQ(window_is_open(), 1);
    EXPECT_EQ(read_bytes("hiscore.dat"), file_before) << "something was stored";
    return screen_copy();
}

// The name line as it should look: the blue bar with the name centred on x
// 300, or, when it is wider than the bar, ending at the bar's right edge.
Screen expected_name_line(const Screen& around, const char* name) {
    Screen expected = around;
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::BLUE);
    bgi::bar(90, 200, 510, 240);
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const int w = bgi::textwidth(name);
    bgi::outtextxy(std::min(300 - w / 2, 511 - w), 200, name);
    const Screen drawn = screen_copy();
    for (int y = 200; y <= 240; ++y)
        for (int x = 90; x <= 510; ++x)
            expected[static_cast<std::size_t>(y * 640 + x)] = at(drawn, x, y);
    return expected;
}

TEST_F(HofScreenTest, NameLineShowsWhatIsTyped) {
    struct LineCase {
        const char* script;
        const char* shown;
    };
    const LineCase cases[] = {
        {"type ABCDEFGHIJKLMNOPQRSTUVWXYZ\n", "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"type AB\nkey 8\n", "A"},
        {"type Wo\nkey 0 75\n", "WoK"},
    };
    for (const LineCase& c : cases) {
        start(c.script, 95, 0);
        ASSERT_EQ(hof_default(), 0);
        const Bytes file = read_bytes("hiscore.dat");
        const Screen shown = run_until_script_ends(file);
        EXPECT_EQ(shown, expected_name_line(shown, c.shown)) << c.script;
    }
}

// No white in rows 200..240 of the window outside the name bar, and the
// screen outside the window as it was.
void expect_nothing_beside_the_bar(const Screen& shown, const Screen& before) {
    for (int y = 200; y <= 240; ++y) {
        for (int x = 81; x < 90; ++x) ASSERT_EQ(at(shown, x, y), bgi::BLUE) << x << "," << y;
        for (int x = 511; x < 520; ++x) ASSERT_EQ(at(shown, x, y), bgi::BLUE) << x << "," << y;
    }
    for (int y = 24; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (x >= 80 && x <= 520 && y >= 100 && y <= 320) continue;
            ASSERT_EQ(at(shown, x, y), at(before, x, y))
                << "outside the window at " << x << "," << y;
        }
    }
}

// White in the columns left..right of the name bar.
int white_in_columns(const Screen& shown, int left, int right) {
    int n = 0;
    for (int y = 200; y <= 240; ++y)
        for (int x = left; x <= right; ++x) n += at(shown, x, y) == bgi::WHITE;
    return n;
}

// Twenty-five wide letters are wider than the name bar: all are kept, the
// name ends at the bar's right edge (the letter just typed in view) and is
// cut at its left edge; nothing is drawn beside the bar, so Backspace and the
// close leave nothing behind.
TEST_F(HofScreenTest, ANameWiderThanItsBarIsCutToIt) {
    start("", 95, 0);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 4);
    const std::string wide(25, 'W');
    ASSERT_GT(bgi::textwidth(wide.c_str()), 421) << "the case needs a name wider than the bar";
    for (const bool backspace : {false, true}) {
        SCOPED_TRACE(backspace ? "then a backspace" : "as typed");
        start("type " + wide + "\n" + (backspace ? "key 8\n" : ""), 95, 0);
        ASSERT_EQ(hof_default(), 0);
        bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
        bgi::bar(0, 24, 639, 479);
        const Screen before = screen_copy();
        const Screen shown = run_until_script_ends(read_bytes("hiscore.dat"));
        expect_nothing_beside_the_bar(shown, before);
        EXPECT_GT(white_in_columns(shown, 90, 94), 0) << "the name is cut at the left edge";
        EXPECT_GT(white_in_columns(shown, 495, 510), 0) << "the last letter is in view";
        EXPECT_TRUE(headless::tones().empty()) << "no letter was refused";
    }
    start("type " + wide + "\nkey 8\nkey 13\n", 95, 0);
    ASSERT_EQ(hof_default(), 0);
    bgi::setfillstyle(bgi::SOLID_FILL, bgi::GREEN);
    bgi::bar(0, 24, 639, 479);
    const Screen before = screen_copy();
    hof_enter_name(0);
    EXPECT_EQ(screen_copy(), before) << "something of the name stayed behind";
    ASSERT_EQ(hof_load(), 0);
    EXPECT_EQ(std::string(hof_table[2].name), std::string(24, 'W'));
}

// The entry tells the platform it waits for typed text (a touch screen then
// shows its keyboard): still while it stores the name, no longer once it is
// gone, by Enter, by the Save button or by the program being closed.
bool typing_when_stored = false;
std::FILE* open_noting_text_entry(const char* name, const char* mode) {
    if (std::strchr(mode, 'w') != nullptr) typing_when_stored = dos::text_entry_active();
    return dos::default_file_ops().open(name, mode);
}

TEST_F(HofScreenTest, AsksForTypedTextWhileItWaits) {
    for (const char* script : {"type Al\nkey 13\n", CLICK_SAVE}) {
        start(script, 95, 0);
        ASSERT_EQ(hof_default(), 0);
        typing_when_stored = false;
        dos::file_ops().open = open_noting_text_entry;
        EXPECT_FALSE(dos::text_entry_active());
        hof_enter_name(0);
        dos::file_ops() = dos::default_file_ops();
        EXPECT_TRUE(typing_when_stored) << script;
        EXPECT_FALSE(dos::text_entry_active()) << script;
    }
    start("type Al\n", 95, 0);
    ASSERT_EQ(hof_default(), 0);
    run_until_script_ends(read_bytes("hiscore.dat"));
    EXPECT_FALSE(dos::text_entry_active()) << "closed while waiting";
}

TEST_F(HofScreenTest, DialogShowsTitlePromptAndSave) {
    start("", 95, 0);
    ASSERT_EQ(hof_default(), 0);
    const Screen shown = run_until_script_ends(read_bytes("hiscore.dat"));

    // The window's white frame at (80, 100) - (520, 320), blue inside.
    EXPECT_EQ(at(shown, 80, 100), bgi::WHITE);
    EXPECT_EQ(at(shown, 520, 320), bgi::WHITE);
    EXPECT_EQ(at(shown, 100, 300), bgi::BLUE);
    // Save: a light-blue push button at (440, 290), framed in white.
    EXPECT_EQ(at(shown, 440, 290), bgi::WHITE);
    EXPECT_EQ(at(shown, 442, 308), bgi::LIGHTBLUE);
    EXPECT_STREQ(button_table[0].caption, "Save");
    EXPECT_EQ(button_table[0].id, 1);

    // The two texts, each centred on x 300: drawn again by hand over the
    // window they must change nothing.
    bgi::setcolor(bgi::WHITE);
    bgi::settextstyle(bgi::TRIPLEX_FONT, bgi::HORIZ_DIR, 5);
    const int title_w = bgi::textwidth("Congratulations!");
    bgi::outtextxy(300 - title_w / 2, 110, "Congratulations!");
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 5);
    const int prompt_w = bgi::textwidth("Please type your name and press enter.");
    bgi::outtextxy(300 - prompt_w / 2, 160, "Please type your name and press enter.");
    EXPECT_EQ(screen_copy(), shown);
    // ... and they are there: white pixels in both lines.
    auto white_in = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 81; x < 520; ++x) n += at(shown, x, y) == bgi::WHITE;
        return n;
    };
    EXPECT_GT(white_in(110, 150), 100);
    EXPECT_GT(white_in(160, 180), 50);
}

TEST_F(HofScreenTest, NoEntryWhenDisqualifiedOrNotGoodEnough) {
    struct SkipCase {
        const char* label;
        int disqualified;
        std::int16_t score, stones_left;
    };
    const SkipCase cases[] = {
        {"disqualified", 1, 1000, 0},
        {"equal to the lowest high score, not won", 0, 30, 10},
        {"equal to the lowest winner and high score, won", 0, 30, 0},
    };
    for (const SkipCase& c : cases) {
        start("", c.score, c.stones_left);  // an empty script: any wait would end the run
        ASSERT_EQ(hof_default(), 0);
        const Bytes file = read_bytes("hiscore.dat");
        const Screen before = screen_copy();
        EXPECT_NO_THROW(hof_enter_name(c.disqualified)) << c.label;
        EXPECT_EQ(window_is_open(), 0) << c.label;
        EXPECT_EQ(screen_copy(), before) << c.label;
        EXPECT_EQ(read_bytes("hiscore.dat"), file) << c.label;
    }
}

// Without a file, a result is measured against the built-in table a start
// writes in its place: one that does not beat it is not asked for a name;
// one that does is, and waits in a file of its own for that start.
TEST_F(HofScreenTest, WithoutAFileTheBuiltInTableDecides) {
    start("", 30, 10);  // equal to the built-in table's lowest
    EXPECT_NO_THROW(hof_enter_name(0));
    EXPECT_EQ(window_is_open(), 0);
    EXPECT_TRUE(files().empty());

    start("type Ann\nkey 13\n", 1000, 0);
    EXPECT_EQ(hof_enter_name(0), 0);
    const std::vector<std::string> waiting = files();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_TRUE(waiting[0].ends_with(HOF_PENDING_END));
    const Bytes bytes = read_bytes(waiting[0]);
    ASSERT_EQ(bytes.size(), HOF_RECORD_SIZE);
    const HiscoreRecord kept = hof_record_decode(
        std::span<const std::uint8_t, HOF_RECORD_SIZE>(bytes.data(), HOF_RECORD_SIZE));
    EXPECT_STREQ(kept.name, "Ann");
    EXPECT_EQ(kept.final_score, 1000);
}

TEST_F(HofScreenTest, ResultIsKeptWhenTheWindowCannotOpen) {
    start("", 95, 0);
    ASSERT_EQ(hof_default(), 0);
    // Another window already open makes window_open refuse, as a failed
    // allocation would.
    ASSERT_EQ(window_open(0, 0, 10, 10), 0);
    const Screen before = screen_copy();
    EXPECT_NO_THROW(hof_enter_name(0));
    EXPECT_EQ(screen_copy(), before);
    ASSERT_EQ(hof_load(), 0);
    EXPECT_STREQ(hof_table[2].name, "Anonymous");
    EXPECT_EQ(hof_table[2].final_score, 95);
}

// --- the table screen ---------------------------------------------------------------------

struct ShownText {
    int x, y;
    const char* text;
    int colour;
    int font, size;
};

// Checks that text stands at (x, y) in its colour: every pixel the text sets
// is that colour on the screen. With strict, the rest of the text's box must
// not be, so nothing else stands there.
void expect_text(const Screen& shown, const ShownText& t, bool strict) {
    bgi::cleardevice();
    bgi::setcolor(t.colour);
    bgi::settextstyle(t.font, bgi::HORIZ_DIR, t.size);
    bgi::outtextxy(t.x, t.y, t.text);
    const int w = bgi::textwidth(t.text), h = bgi::textheight(t.text);
    const Screen ref = screen_copy();
    int set = 0, wrong = 0, extra = 0;
    for (int y = t.y; y < t.y + h; ++y)
        for (int x = std::max(0, t.x - 1); x <= std::min(639, t.x + w); ++x) {
            if (at(ref, x, y) == t.colour) {
                ++set;
                wrong += at(shown, x, y) != t.colour;
            } else {
                extra += at(shown, x, y) == t.colour;
            }
        }
    EXPECT_GT(set, 0) << t.text;
    EXPECT_EQ(wrong, 0) << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
    if (strict) {
        EXPECT_EQ(extra, 0) << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ")";
    }
}

Screen show_table() {
    bgi::cleardevice();
    EXPECT_EQ(hof_show(), 0);
    return screen_copy();
}

TEST_F(HofScreenTest, DefaultTableShowsBothListsRanked) {
    start("", 0, 0);
    ASSERT_EQ(hof_default(), 0);
    const Screen shown = show_table();
    const int T = bgi::TRIPLEX_FONT, S = bgi::SMALL_FONT;

    bgi::settextstyle(T, bgi::HORIZ_DIR, 4);  // the titles are centred on x 320
    const int winners_x = 320 - bgi::textwidth("Top winners:") / 2;
    const int scores_x = 320 - bgi::textwidth("High scores:") / 2;
    const ShownText headings[] = {
        {winners_x, 65, "Top winners:", 15, T, 4},
        {scores_x, 240, "High scores:", 15, T, 4},
        {80, 115, "Name", 15, S, 6},
        {335, 115, "Date", 15, S, 6},
        {460, 115, "Quadz", 15, S, 6},
        {530, 115, "Score", 15, S, 6},
        {80, 290, "Name", 15, S, 6},
        {250, 290, "Date", 15, S, 6},
        {350, 290, "Varlo left", 15, S, 6},
        {460, 290, "Quadz", 15, S, 6},
        {530, 290, "Score", 15, S, 6},
    };
    for (const ShownText& t : headings) expect_text(shown, t, false);
    // The heading bars: blue, framed in white.
    EXPECT_EQ(at(shown, 50, 115), bgi::WHITE);
    EXPECT_EQ(at(shown, 590, 135), bgi::WHITE);
    EXPECT_EQ(at(shown, 60, 125), bgi::BLUE);
    EXPECT_EQ(at(shown, 50, 290), bgi::WHITE);
    EXPECT_EQ(at(shown, 589, 309), bgi::BLUE);

    const ShownText rows[] = {
        {50, 155, "1", 15, S, 6},         {80, 155, "Dravik", 15, S, 6},
        {335, 155, "3/5/1996", 15, S, 6}, {460, 155, "0", 15, S, 6},
        {530, 155, "100", 15, S, 6},      {50, 175, "2", 14, S, 6},
        {80, 175, "Dravik", 14, S, 6},    {530, 175, "90", 14, S, 6},
        {50, 195, "3", 12, S, 6},         {530, 195, "80", 12, S, 6},
        {50, 330, "1", 15, S, 6},         {80, 330, "Quorwell", 15, S, 6},
        {250, 330, "3/5/96", 15, S, 6},   {350, 330, "60", 15, S, 6},
        {460, 330, "0", 15, S, 6},        {530, 330, "70", 15, S, 6},
        {350, 350, "61", 14, S, 6},       {530, 350, "60", 14, S, 6},
        {350, 370, "62", 12, S, 6},       {530, 370, "50", 12, S, 6},
        {50, 390, "4", 7, S, 6},          {350, 390, "63", 7, S, 6},
        {530, 390, "40", 7, S, 6},        {80, 410, "Quorwell", 7, S, 6},
        {350, 410, "64", 7, S, 6},        {530, 410, "30", 7, S, 6},
    };
    for (const ShownText& t : rows) expect_text(shown, t, true);
}

// A name too wide for its column ends before the date, a space's width
// short of it; it is drawn as far as it fits.
TEST_F(HofScreenTest, LongNamesStopShortOfTheDate) {
    const std::uint32_t when = clock_seconds("1996-03-05 12:00:00");
    start("", 0, 0);
    const char* long_name = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    hof_table[0] = make_record(long_name, 500, 0, when);
    hof_table[3] = make_record(long_name, 400, 10, when);
    ASSERT_EQ(hof_save(), 0);
    const Screen shown = show_table();
    bgi::settextstyle(bgi::SMALL_FONT, bgi::HORIZ_DIR, 6);
    const int space = bgi::textwidth(" ");
    struct Row {
        int y, date_x;
    };
    for (const Row row : {Row{155, 335}, Row{330, 250}}) {
        SCOPED_TRACE(row.y);
        int rightmost = -1;
        for (int y = row.y; y < row.y + 20; ++y) {
            for (int x = 80; x < row.date_x; ++x) {
                if (at(shown, x, y) == bgi::WHITE) rightmost = std::max(rightmost, x);
            }
        }
        EXPECT_LT(rightmost, row.date_x - space) << "the name runs into the date";
        EXPECT_GT(rightmost, row.date_x - space - bgi::textwidth("W") - 1)
            << "the name stops short of what fits";
    }
}

TEST_F(HofScreenTest, TableRanksNewerFirstAndShowsYearsOf2000) {
    const std::uint32_t y1996 = clock_seconds("1996-03-05 12:00:00");
    const std::uint32_t y2000 = clock_seconds("2000-11-20 08:30:00");
    start("", 0, 0);
    hof_table[0] = make_record("Early", 300, 0, y1996, 4);
    hof_table[1] = make_record("Late", 300, 0, y2000, 5);
    hof_table[2] = make_record("Best", 900, 0, y1996, 9);
    hof_table[3] = make_record("Older", 50, 7, y1996, 1);
    hof_table[4] = make_record("Newer", 50, 8, y2000, 2);
    hof_table[5] = make_record("Top", 70, 9, y2000, 3);
    hof_table[6] = make_record("Low", -3, 70, y1996);
    hof_table[7] = make_record("Mid", 10, 60, y1996);
    ASSERT_EQ(hof_save(), 0);
    const Screen shown = show_table();
    const int S = bgi::SMALL_FONT;

    const ShownText rows[] = {
        {80, 155, "Best", 15, S, 6},  {460, 155, "9", 15, S, 6},
        {80, 175, "Late", 14, S, 6},  {335, 175, "11/20/2000", 14, S, 6},
        {80, 195, "Early", 12, S, 6}, {335, 195, "3/5/1996", 12, S, 6},
        {80, 330, "Top", 15, S, 6},   {250, 330, "11/20/0", 15, S, 6},
        {80, 350, "Newer", 14, S, 6}, {350, 350, "8", 14, S, 6},
        {80, 370, "Older", 12, S, 6}, {250, 370, "3/5/96", 12, S, 6},
        {80, 390, "Mid", 7, S, 6},    {80, 410, "Low", 7, S, 6},
        {530, 410, "-3", 7, S, 6},    {350, 410, "70", 7, S, 6},
    };
    for (const ShownText& t : rows) expect_text(shown, t, true);
}

TEST_F(HofScreenTest, UnreadableFileDrawsNothing) {
    start("", 0, 0);
    write_bytes("hiscore.dat", Bytes(100, 1));
    bgi::cleardevice();
    const Screen before = screen_copy();
    EXPECT_EQ(hof_show(), 1);
    EXPECT_EQ(screen_copy(), before);
}

}  // namespace

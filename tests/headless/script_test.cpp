// The script language: what each line parses to, and the message that names
// a line it cannot parse.
#include <gtest/gtest.h>

#include <string>

#include "platform/headless/headless.h"

namespace {

using headless::Command;

// One script is parsed whole and then checked field by field. It has 23 lines, of which the
// comment and the blank line yield no command, leaving 21.
TEST(Script, ParsesEveryCommand) {
    // Also covers a CRLF ending, leading blanks and a trailing comment. The options stand first
    // because the parser refuses them after input commands.
    const char* text =
        "# a comment line\n"
        "clock 1996-05-17 13:45:09\n"
        "novga\r\n"
        "  nomouse\n"
        "noaudio   # trailing comment\n"
        "deal 4294967295\n"
        "\n"
        "move 0 479\n"
        "down\n"
        "up\n"
        "click 639 0\n"
        "rclick 10 20\n"
        "key 27 13 0 72 10\n"
        "type Bob #1 \n"
        "wait 250\n"
        "snap shots/board.png\n"
        "close\n"
        "idle\n"
        "analyse\n"
        "step\n"
        "step 66\n"
        "title out/title.txt\n"
        "rename theirs.dat savegame.dat\n";
    headless::Script s;
    std::string error;
    ASSERT_TRUE(headless::parse_script(text, s, error)) << error;
    // Fatal on a mismatch, since the code below indexes both commands and kinds up to this count.
    ASSERT_EQ(s.commands.size(), 21u);
    const Command::Kind kinds[] = {
        Command::CLOCK, Command::NOVGA,   Command::NOMOUSE, Command::NOAUDIO, Command::DEAL,
        Command::MOVE,  Command::DOWN,    Command::UP,      Command::CLICK,   Command::RCLICK,
        Command::KEY,   Command::TYPE,    Command::WAIT,    Command::SNAP,    Command::CLOSE,
        Command::IDLE,  Command::ANALYSE, Command::STEP,    Command::STEP,    Command::TITLE,
        Command::RENAME};
    for (std::size_t i = 0; i < s.commands.size(); ++i)
        EXPECT_EQ(s.commands[i].kind, kinds[i]) << i;
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_EQ(s.commands[4].line, 6);
    // The largest 32-bit unsigned number, which value must hold without wrapping to a negative;
    // one more is refused in the error table below.
    EXPECT_EQ(s.commands[4].value, 4294967295LL);
    EXPECT_EQ(s.commands[5].line, 8);
    // The coordinates used here, 0 479 and 639 0, are the limits of a 640 by 480 screen, so both
    // ends of each range must be accepted.
    EXPECT_EQ(s.commands[5].x, 0);
    EXPECT_EQ(s.commands[5].y, 479);
    EXPECT_EQ(s.commands[8].x, 639);
    // The 0 and its scan code 72 stay two separate entries in the list.
    EXPECT_EQ(s.commands[10].keys, (std::vector<int>{27, 13, 0, 72, 10}));
    // type keeps the rest of its line, '#' and the trailing blank too.
    EXPECT_EQ(s.commands[11].keys, (std::vector<int>{'B', 'o', 'b', ' ', '#', '1', ' '}));
    EXPECT_EQ(s.commands[12].value, 250);
    EXPECT_EQ(s.commands[13].text, "shots/board.png");
    // A missing count becomes 1 in the parser, so whoever runs the command needs no special case.
    EXPECT_EQ(s.commands[17].value, 1);  // step alone is one stone
    EXPECT_EQ(s.commands[18].value, 66);
    EXPECT_EQ(s.commands[19].text, "out/title.txt");
    // For rename, text holds the present name and to holds the new one.
    EXPECT_EQ(s.commands[20].text, "theirs.dat");
    EXPECT_EQ(s.commands[20].to, "savegame.dat");
}

// The absolute value depends on the machine's time zone, so only the difference is checked: one
// day is 86400 seconds, and 01:01:01 adds 3600 + 60 + 1 = 3661.
TEST(Script, ClockIsLocalTime) {
    headless::Script a, b;
    std::string error;
    ASSERT_TRUE(headless::parse_script("clock 2000-01-01 00:00:00\n", a, error));
    ASSERT_TRUE(headless::parse_script("clock 2000-01-02 01:01:01\n", b, error));
    EXPECT_EQ(b.commands[0].value - a.commands[0].value, 86400 + 3661);
}

// An error reads "line N: ", the offending line, ": " and then a reason. The table fixes
// everything up to the reason, whose wording stays free to change.
TEST(Script, NamesTheLineItCannotParse) {
    struct Case {
        const char* text;
        const char* message;  // the start of the error
    };
    // Several cases sit just outside a limit: x 640 when 639 is the last column, key 256, step 0
    // and 101 around the range 1 to 100, and deal 4294967296. The clock cases include 29 February
    // in 2001, which is no leap year. Numbers must be whole words, so 1x and 12ab fail instead of
    // being read as 1 and 12.
    const Case cases[] = {
        {"move 1 2\njump 3 4\n", "line 2: jump 3 4: "},
        {"move 640 0\n", "line 1: move 640 0: "},
        {"click 1\n", "line 1: click 1: "},
        {"click 1 2 3\n", "line 1: click 1 2 3: "},
        {"move -1 5\n", "line 1: move -1 5: "},
        {"move 1x 5\n", "line 1: move 1x 5: "},
        {"down 3\n", "line 1: down 3: "},
        {"key\n", "line 1: key: "},
        {"key 256\n", "line 1: key 256: "},
        {"key 27 0\n", "line 1: key 27 0: "},  // 0 without its scan code
        {"type\n", "line 1: type: "},
        {"wait\n", "line 1: wait: "},
        {"wait -5\n", "line 1: wait -5: "},
        {"snap\n", "line 1: snap: "},
        {"snap a b\n", "line 1: snap a b: "},
        {"clock 2000-13-01 00:00:00\n", "line 1: clock 2000-13-01 00:00:00: "},
        {"clock 2001-02-29 00:00:00\n", "line 1: clock 2001-02-29 00:00:00: "},
        {"clock 2000-01-01\n", "line 1: clock 2000-01-01: "},
        {"\n\nkey 13\nnovga\n", "line 4: novga: "},  // options come first
        {"wait 1\nclock 2000-01-01 00:00:00\n", "line 2: clock"},
        {"snap x.png\nnoaudio\n", "line 2: noaudio: "},
        {"nomouse please\n", "line 1: nomouse please: "},
        {"idle 5\n", "line 1: idle 5: "},
        {"deal\n", "line 1: deal: "},
        {"deal -1\n", "line 1: deal -1: "},
        {"deal 4294967296\n", "line 1: deal 4294967296: "},
        {"deal 12ab\n", "line 1: deal 12ab: "},
        {"deal 1 2\n", "line 1: deal 1 2: "},
        {"click 1 1\ndeal 5\n", "line 2: deal 5: "},  // like clock, before any input
        {"analyse now\n", "line 1: analyse now: "},
        {"step 0\n", "line 1: step 0: "},
        {"step 101\n", "line 1: step 101: "},
        {"step 2 3\n", "line 1: step 2 3: "},
        {"step x\n", "line 1: step x: "},
        {"title\n", "line 1: title: "},
        {"title a b\n", "line 1: title a b: "},
        // rename names two files of the game's folder, never a path
        {"rename a.dat\n", "line 1: rename a.dat: "},
        {"rename a b c\n", "line 1: rename a b c: "},
        {"rename ../a.dat b.dat\n", "line 1: rename ../a.dat b.dat: "},
        {"rename a.dat /tmp/b\n", "line 1: rename a.dat /tmp/b: "},
        {"rename .. b.dat\n", "line 1: rename .. b.dat: "},
    };
    for (const Case& c : cases) {
        headless::Script s;
        std::string error;
        EXPECT_FALSE(headless::parse_script(c.text, s, error)) << c.text;
        // rfind with position 0 can match only at the very start, so this is a starts-with test;
        // the message occurring later in the error would not pass.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
        // Longer than the expected prefix means that some reason follows it.
        EXPECT_GT(error.size(), std::string(c.message).size()) << "no reason given: " << error;
        // Holds even when earlier lines were good, as with move 1 2 before jump 3 4: a caller gets
        // the whole script or no commands, never the first part.
        EXPECT_TRUE(s.commands.empty());
    }
}

// The counterpart of the refusals above: options may come in any order among themselves, so clock
// after noaudio is fine while clock after wait is not.
TEST(Script, OptionsAfterOptionsAreFine) {
    headless::Script s;
    std::string error;
    EXPECT_TRUE(headless::parse_script("noaudio\nclock 1999-12-31 23:59:59\nnovga\n", s, error));
    EXPECT_EQ(s.commands.size(), 3u);
}

}  // namespace

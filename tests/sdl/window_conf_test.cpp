// window.conf's text: what a good file gives, every kind of damage refused
// with the line that shows it, and a place written and read back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/window_conf.h"

namespace {

// Both parses fill the same p, so the second also shows that keys missing from a file go back to
// their defaults instead of keeping what the first file set. A separate p for each would lose that
// check.
TEST(WindowConf, AGoodFileGivesThePlace) {
    sdl::WindowPlace p;
    std::string error;
    ASSERT_TRUE(
        sdl::window_conf_parse("# note\nwidth=1280\nheight=960\nfullscreen=1\nx=-20\ny=35\n"
                               "scaling=whole\n"
                               "later-key=anything\n",
                               p, error))
        << error;
    EXPECT_EQ(p.width, 1280);
    EXPECT_EQ(p.height, 960);
    EXPECT_TRUE(p.fullscreen);
    EXPECT_TRUE(p.has_position);
    EXPECT_EQ(p.x, -20);
    EXPECT_EQ(p.y, 35);
    EXPECT_EQ(p.scaling, sdl::Scaling::WHOLE);

    // A carriage return before the line feed and a last line without a line feed are both
    // accepted. The first file left p with fullscreen, a position and WHOLE, and all three must be
    // gone after this one.
    ASSERT_TRUE(sdl::window_conf_parse("width=640\r\nheight=480", p, error)) << error;
    EXPECT_FALSE(p.has_position) << "no position: the desktop places the window";
    EXPECT_FALSE(p.fullscreen);
    EXPECT_EQ(p.scaling, sdl::Scaling::AUTO) << "a file from before Ctrl+F11: the game decides";
}

TEST(WindowConf, DamageIsRefusedAndSaysWhere) {
    // error is only a part of the message to look for, so a case may leave out the line number, as
    // the range cases do.
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"width=640\nheight=480\nrubbish\n", "line 3 is not key=value"},
        {"=5\nwidth=640\nheight=480\n", "line 1 is not key=value"},
        {"width=abc\nheight=480\n", "line 1: width cannot be abc"},
        {"width=640\nheight=48O\n", "line 2: height cannot be 48O"},
        {"width=100\nheight=480\n", "width cannot be 100"},
        {"width=640\nheight=99999\n", "height cannot be 99999"},
        {"width=640\nheight=480\nfullscreen=2\n", "fullscreen cannot be 2"},
        {"width=640\nheight=480\nscaling=Fill\n", "scaling cannot be Fill"},
        {"width=640\nheight=480\nx=\ny=0\n", "x cannot be "},
        {"width=640\nheight=480\nx=10\n", "position is not given whole"},
        {"width=640\n", "size is not given whole"},
        {"", "size is not given whole"},
        {"\x7f\x45LF\x02\x01", "line 1 is not key=value"},
    };
    for (const Case& c : cases) {
        sdl::WindowPlace p;
        p.width = 1;  // untouched on a refusal
        std::string error;
        EXPECT_FALSE(sdl::window_conf_parse(c.text, p, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
        // Several cases give a good width before the damage, such as 640 ahead of the rubbish
        // line; still finding 1 shows that this width was not stored on the way.
        EXPECT_EQ(p.width, 1) << c.text;
    }
    // A byte that does not print is named, not passed on to the terminal:
    // a NUL after the number is no "800".
    sdl::WindowPlace p;
    std::string error;
    // The length 22 is 9 + 1 + 1 + 10 + 1, with the NUL and both line feeds counted. Without it
    // the string would end at the NUL, leaving a good width and no height, and a different
    // refusal.
    EXPECT_FALSE(sdl::window_conf_parse(std::string("width=800\0\nheight=600\n", 22), p, error));
    EXPECT_NE(error.find("width cannot be 800\\x00"), std::string::npos) << error;
}

TEST(WindowConf, WrittenAndReadBackUnchanged) {
    for (const bool positioned : {true, false}) {
        for (const sdl::Scaling scaling :
             {sdl::Scaling::AUTO, sdl::Scaling::WHOLE, sdl::Scaling::FILL}) {
            sdl::WindowPlace out;
            out.scaling = scaling;
            out.width = 1000;
            out.height = 750;
            out.fullscreen = positioned;
            out.has_position = positioned;
            // x and y are compared below even without a position, so they are 0 in that case, the
            // value a fresh place must still show after reading.
            out.x = positioned ? 1920 : 0;
            out.y = positioned ? -5 : 0;
            sdl::WindowPlace in;
            std::string error;
            ASSERT_TRUE(sdl::window_conf_parse(sdl::window_conf_format(out), in, error)) << error;
            EXPECT_EQ(in.width, out.width);
            EXPECT_EQ(in.height, out.height);
            EXPECT_EQ(in.fullscreen, out.fullscreen);
            EXPECT_EQ(in.has_position, out.has_position);
            EXPECT_EQ(in.x, out.x);
            EXPECT_EQ(in.y, out.y);
            EXPECT_EQ(in.scaling, out.scaling);
        }
    }
}

}  // namespace

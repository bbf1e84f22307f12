// varlo-headless from the outside: scripts run against the probe program (and
// once against the demonstration), checking its output, exit status, the
// files it leaves and the tones it logs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/png_image.h"
#include "support/game_folder.h"

namespace {

// What one run leaves behind. The status stays -1 unless the shell exits normally, and since real
// exit codes run from 0 to 255, -1 can't be mistaken for one.
struct Outcome {
    int status = -1;
    std::string out, err;
};

// Reads the whole file in blocks of up to 4096 bytes. A file that can't be opened gives
// "<missing>" rather than "", so a test can tell an absent file from an empty one with a plain
// comparison.
std::string slurp(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return "<missing>";
    std::string s;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) s.append(buffer, n);
    std::fclose(f);
    return s;
}

// GoogleTest builds a new fixture for each test, but several runs within one test share the
// directory: script.txt, out.txt and err.txt are overwritten each time, while other files stay for
// the next run to meet.
class Runner : public ::testing::Test {
protected:
    // Writes the script into the test directory and runs the runner on it,
    // with the extra arguments before the script.
    Outcome run(const std::string& script, const std::string& args = "",
                const char* runner = PROBE_RUNNER) {
        const std::string script_path = dir_ + "/script.txt";
        std::FILE* f = std::fopen(script_path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        std::fwrite(script.data(), 1, script.size(), f);
        std::fclose(f);
        // The cd comes first, so relative paths in args and the output files resolve in the test
        // directory; the runner's own path must be valid from there too. args is left unquoted so
        // the shell splits it into separate words.
        const std::string command = std::string("cd '") + dir_ + "' && '" + runner + "' " + args +
                                    " script.txt >out.txt 2>err.txt";
        // Blocks until the shell is done, so both output files are complete before they are read
        // below.
        const int raw = std::system(command.c_str());
        Outcome r;
        // system() returns a wait status, not the exit code, so it has to be decoded before it can
        // be compared with 7, 3 or 2.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = slurp(dir_ + "/out.txt");
        r.err = slurp(dir_ + "/err.txt");
        return r;
    }
    GameFolder folder_{"runner"};
    // Members are initialised in the order they are declared, so folder_ has to stay above this
    // line.
    std::string dir_ = folder_.dir().string();
};

// The probe's first output line when the script has no clock command; a script that sets the clock
// changes it, as the 1996 case below shows.
const std::string START = "start 2000-01-01 00:00:00\n";

// Each script gets to key 113, on which the probe says bye and exits with 7. The runner's own
// endings in these tests give 0, 2 or 3, so a 7 must have come from the probe.
TEST_F(Runner, DeliversClicksAndKeysAndPassesTheStatusThrough) {
    struct Case {
        const char* script;
        std::string out;
    };
    // A press is reported where the pointer was at down and the release where it was at up, so the
    // drag gives 10 10 and then 20 30. The pair 0 72 reaches the probe as one key. In the clock
    // case 61000 ms add 61 seconds: 13:45:09 becomes 13:46:10.
    const Case cases[] = {
        {"click 100 200\nkey 113\n", START + "press 100 200 1\nrelease 100 200\nkey 113\nbye\n"},
        {"rclick 5 6\nkey 113\n", START + "press 5 6 2\nrelease 5 6\nkey 113\nbye\n"},
        {"move 10 10\ndown\nmove 20 30\nup\nkey 113\n",
         START + "press 10 10 1\nrelease 20 30\nkey 113\nbye\n"},
        {"key 0 72 27\ntype hi q\n",
         START + "key 0 72\nkey 27\nkey 104\nkey 105\nkey 32\nkey 113\nbye\n"},
        {"clock 1996-05-17 13:45:09\nwait 61000\nkey 116 113\n",
         "start 1996-05-17 13:45:09\nkey 116\ntime 1996-05-17 13:46:10\nkey 113\nbye\n"},
        {"novga\nnomouse\nkey 113\n", START + "novga\nnomouse\nkey 113\nbye\n"},
        {"key 113\nkey 113\nclick 1 1\n", START + "key 113\nbye\n"},  // the rest is ignored
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.script);
        EXPECT_EQ(r.status, 7) << c.script << r.err;
        EXPECT_EQ(r.out, c.out) << c.script;
        EXPECT_EQ(r.err, "") << c.script;
    }
}

// There is no key 113 here, so the probe handles the click and then waits for input that can't
// come; the runner ends it with 3 instead of hanging.
TEST_F(Runner, ScriptRunningOutEndsWithStatusThree) {
    const Outcome r = run("click 1 2\n");
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, START + "press 1 2 1\nrelease 1 2\n");
    EXPECT_NE(r.err.find("the script ended while the program waits for input"), std::string::npos)
        << r.err;
    // A button left down is a wait that never ends too.
    EXPECT_EQ(run("move 3 4\ndown\n").status, 3);
    // An empty script is valid, so the result is 3 for running out, not 2 for a parse error.
    EXPECT_EQ(run("").status, 3);
}

// The click queued before close is still delivered, and the ending is the probe's "closed" with 0,
// not its "bye" with 7.
TEST_F(Runner, CloseEndsThroughTheCloseHandler) {
    const Outcome r = run("click 1 2\nclose\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, START + "press 1 2 1\nrelease 1 2\nclosed\n");
}

TEST_F(Runner, UnparsableLineStopsBeforeAnythingRuns) {
    const Outcome r = run("snap early.png\nclick 1 2\n\njump 3 4\nkey 113\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("line 4: jump 3 4"), std::string::npos) << r.err;
    EXPECT_EQ(slurp(dir_ + "/early.png"), "<missing>");

    // nomouse is a known command but an option, and options must precede input such as key.
    const Outcome late = run("key 65\nnomouse\n");
    EXPECT_EQ(late.status, 2);
    EXPECT_NE(late.err.find("line 2: nomouse"), std::string::npos) << late.err;
}

TEST_F(Runner, BadCommandLines) {
    EXPECT_EQ(run("key 113\n", "--bogus").status, 2);
    EXPECT_EQ(run("key 113\n", "--dir /no/such/dir").status, 2);
    // run() appends script.txt itself, so this argument makes a second script name.
    EXPECT_EQ(run("key 113\n", "missing-script.txt").status, 2);  // two scripts
    // Calls the shell directly because run() can't leave the script name out.
    const int raw = std::system((std::string("'") + PROBE_RUNNER + "' >/dev/null 2>&1").c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 2);
}

TEST_F(Runner, SnapIsWrittenInTheProgramsDirectory) {
    // --dir must name an existing directory, as the bad command lines above show, so it is made
    // before the run.
    ASSERT_EQ(std::system(("mkdir '" + dir_ + "/game'").c_str()), 0);
    // The script is still read from the starting directory; only the pictures land in game. Key
    // 102 comes between the snaps, so they show the screen before and after it.
    const Outcome r = run("snap before.png\nkey 102\nsnap after.png\nkey 113\n", "--dir game");
    EXPECT_EQ(r.status, 7) << r.err;
    pngfile::RgbImage before, after;
    std::string error;
    ASSERT_TRUE(pngfile::read_rgb((dir_ + "/game/before.png").c_str(), before, error)) << error;
    ASSERT_TRUE(pngfile::read_rgb((dir_ + "/game/after.png").c_str(), after, error)) << error;
    EXPECT_EQ(before.width, 640);
    EXPECT_EQ(before.height, 480);
    EXPECT_EQ(before.at(639, 479), 0x000000u);
    EXPECT_EQ(after.at(0, 0), 0xFFFF55u);  // yellow
    EXPECT_EQ(after.at(639, 479), 0xFFFF55u);
}

// What another program does to the folder while the program runs: the file
// takes its new name in the program's directory; one that is not there is
// said with its line, and the run goes on.
TEST_F(Runner, RenameMovesAFileInTheProgramsDirectory) {
    ASSERT_EQ(std::system(("mkdir '" + dir_ + "/game' && echo theirs >'" + dir_ +
                           "/game/theirs.txt' && echo mine >'" + dir_ + "/game/mine.txt'")
                              .c_str()),
              0);
    // mine.txt already exists, so the first rename must replace it. The second has no source file
    // and must fail without stopping the script, which still reaches key 113.
    const Outcome r =
        run("rename theirs.txt mine.txt\nrename gone.txt x.txt\nkey 113\n", "--dir game");
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(slurp(dir_ + "/game/mine.txt"), "theirs\n");
    EXPECT_EQ(slurp(dir_ + "/game/theirs.txt"), "<missing>");
    EXPECT_EQ(slurp(dir_ + "/game/x.txt"), "<missing>");
    EXPECT_NE(r.err.find("line 2: cannot rename gone.txt to x.txt"), std::string::npos) << r.err;
}

TEST_F(Runner, TonesFile) {
    ASSERT_EQ(std::system(("mkdir '" + dir_ + "/game'").c_str()), 0);
    // The tones file is named from where the runner starts, not from --dir.
    Outcome r = run("key 115 113\n", "--dir game --tones tones.txt");
    EXPECT_EQ(r.status, 7) << r.err;
    EXPECT_EQ(slurp(dir_ + "/tones.txt"), "440 100\n880 50\n");

    // Same directory as the run above, so the old tones are still there at the start. The expected
    // "" means the file exists but was emptied, not that it is missing.
    r = run("noaudio\nkey 115 113\n", "--tones tones.txt");
    EXPECT_EQ(r.status, 7);
    EXPECT_EQ(slurp(dir_ + "/tones.txt"), "");
}

TEST_F(Runner, DemonstrationPrintsItsClicks) {
    const Outcome r = run("click 320 240\nclick 0 479\nkey 27\n", "", DEMO_RUNNER);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "click 320 240\nclick 0 479\n"
              "Thank you for watching the Varlo graphics demonstration.\n");
    // The script holds no input at all, so a demonstration that waited for any would end with 3; 0
    // shows that it quits by itself.
    const Outcome novga = run("novga\n", "", DEMO_RUNNER);
    EXPECT_EQ(novga.status, 0);
    EXPECT_NE(novga.out.find("no VGA"), std::string::npos);
}

}  // namespace

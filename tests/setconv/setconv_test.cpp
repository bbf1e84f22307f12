// varlo-setconv as a player uses it: sets to sheets and back, byte for byte;
// a painted sheet with colours off the palette; and every bad input refused
// with a message naming the file, leaving nothing half-written.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/png_image.h"

namespace fs = std::filesystem;

namespace {

const std::string tool = std::string(VARLO_BINARY_DIR) + "/tools/setconv/varlo-setconv";

struct ToolRun {
    int status;
    std::string output;  // standard error and output together
};

// Each test case runs in a process of its own, in parallel with the others,
// so the tool's output goes to a log named after the process.
ToolRun run(const std::string& args) {
    const fs::path log =
        fs::temp_directory_path() / ("varlo-setconv-" + std::to_string(getpid()) + ".log");
    const std::string command = tool + " " + args + " >" + log.string() + " 2>&1";
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return {WEXITSTATUS(raw), text};
}

std::vector<char> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SetConv : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("varlo-setconv-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string at(const char* name) const { return (dir / name).string(); }
    fs::path dir;
};

TEST_F(SetConv, EveryBundledSetSurvivesARoundTripByteForByte) {
    int sets = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VARLO_BINARY_DIR) / "data")) {
        if (entry.path().extension() != ".set") continue;
        ++sets;
        const std::string name = entry.path().filename().string();
        ASSERT_EQ(run(entry.path().string() + " " + at("sheet.png")).status, 1)
            << "a bare path is not a command";
        ASSERT_EQ(run("to-png " + entry.path().string() + " " + at("sheet.png")).status, 0) << name;
        pngfile::RgbImage sheet;
        std::string error;
        ASSERT_TRUE(pngfile::read_rgb(at("sheet.png").c_str(), sheet, error)) << error;
        EXPECT_EQ(sheet.width, 264);
        EXPECT_EQ(sheet.height, 294);
        ASSERT_EQ(run("from-png " + at("sheet.png") + " " + at("back.set")).status, 0) << name;
        EXPECT_EQ(bytes_of(entry.path()), bytes_of(dir / "back.set")) << name;
    }
    EXPECT_GE(sets, 3) << "the build makes lucky.set and at least two more sets";
}

TEST_F(SetConv, PaintedColoursAreMappedToTheNearestPaletteColour) {
    // A sheet painted with colours near, but not on, the standard ones: each
    // pixel's colour is palette entry (x + y) % 16 nudged by a few steps.
    auto standard = bgi::palette_rgb();
    std::array<std::uint32_t, 16> nudged{};
    for (int c = 0; c < 16; ++c) {
        const auto r = std::min(255u, ((standard[c] >> 16) & 0xFF) + 9);
        const auto g = (standard[c] >> 8) & 0xFF;
        const auto b = (standard[c] & 0xFF) > 10 ? (standard[c] & 0xFF) - 10 : 0;
        nudged[c] = (r << 16) | (g << 8) | b;
    }
    std::vector<std::uint8_t> indexes(264 * 294);
    for (int y = 0; y < 294; ++y)
        for (int x = 0; x < 264; ++x) indexes[y * 264 + x] = (x + y) % 16;
    std::string error;
    ASSERT_TRUE(pngfile::write_indexed(at("painted.png").c_str(), 264, 294, indexes, nudged, error))
        << error;

    ASSERT_EQ(run("from-png " + at("painted.png") + " " + at("painted.set")).status, 0);
    ASSERT_EQ(fs::file_size(dir / "painted.set"), 42552u);
    ASSERT_EQ(run("to-png " + at("painted.set") + " " + at("again.png")).status, 0);
    pngfile::RgbImage again;
    ASSERT_TRUE(pngfile::read_rgb(at("again.png").c_str(), again, error)) << error;
    for (int y = 0; y < 294; ++y)
        for (int x = 0; x < 264; ++x)
            ASSERT_EQ(again.at(x, y), standard[(x + y) % 16]) << "at " << x << "," << y;
}

TEST_F(SetConv, BadInputsAreRefusedWithTheFileAndTheProblem) {
    std::ofstream(at("notpng.png")) << "this is not a picture";
    std::vector<std::uint8_t> small(100 * 100, 1);
    std::string error;
    ASSERT_TRUE(pngfile::write_indexed(at("small.png").c_str(), 100, 100, small,
                                         bgi::palette_rgb(), error));
    std::ofstream(at("old.set")) << "the player's old set";  // compared at the end

    struct Case {
        std::string args;
        std::string names;  // what the message must mention
    };
    const std::vector<Case> cases = {
        {"from-png " + at("missing.png") + " " + at("out.set"), "missing.png"},
        {"from-png " + at("notpng.png") + " " + at("out.set"), "notpng.png"},
        {"from-png " + at("small.png") + " " + at("old.set"), "100 x 100"},
        {"to-png " + at("missing.set") + " " + at("out.png"), "missing.set"},
        {"from-png " + at("small.png"), "Usage"},
        {"icon " + at("old.set") + " 7 " + at("icon.png"), "icon size"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.output.find(c.names), std::string::npos) << c.args << "\n" << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "out.set"));
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    const std::string old_set = "the player's old set";
    EXPECT_EQ(bytes_of(dir / "old.set"), std::vector<char>(old_set.begin(), old_set.end()))
        << "a refused sheet leaves the old set as it was";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find('~'), std::string::npos) << entry.path();

    // An unwritable output: a folder that does not exist.
    ASSERT_EQ(run("to-png " + (fs::path(VARLO_BINARY_DIR) / "data" / "lucky.set").string() + " " +
                  at("no/such/folder/out.png"))
                  .status,
              1);
}

TEST_F(SetConv, HelpDocumentsEveryCommand) {
    const ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"to-png", "from-png", "icon", "264 x 294", "42,552"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
}

}  // namespace

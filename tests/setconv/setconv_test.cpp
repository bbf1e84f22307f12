// varlo-setconv as a player uses it: sets to sheets and back, byte for byte;
// a painted sheet with colours off the palette and with transparency, both
// reported; and every input that would cost a file refused with a message
// naming each file once, leaving every file as it was.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/graphics.h"
#include "platform/png_image.h"
#include "support/game_folder.h"
#include "support/test_files.h"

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

// How often text occurs in output.
int count_of(const std::string& output, const std::string& text) {
    int n = 0;
    for (auto at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) ++n;
    return n;
}

const fs::path lucky = fs::path(VARLO_BINARY_DIR) / "data" / "lucky.set";

// A 264 x 294 RGBA sheet written with libpng itself: colour(x, y) gives
// 0xRRGGBBAA.
template <typename Colour>
void write_rgba_sheet(const std::string& file, Colour colour) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, 264, 294, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(264 * 4);
    for (int y = 0; y < 294; ++y) {
        for (int x = 0; x < 264; ++x) {
            const std::uint32_t c = colour(x, y);
            for (int k = 0; k < 4; ++k) row[x * 4 + k] = static_cast<png_byte>(c >> (24 - 8 * k));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

class SetConv : public ::testing::Test {
protected:
    std::string at(const char* name) const { return (dir / name).string(); }
    GameFolder folder_{"setconv"};
    fs::path dir = folder_.dir();
};

TEST_F(SetConv, EveryBundledSetSurvivesARoundTripByteForByte) {
    int sets = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(VARLO_BINARY_DIR) / "data")) {
        if (entry.path().extension() != ".set") continue;
        ++sets;
        const std::string name = entry.path().filename().string();
        ASSERT_EQ(run(entry.path().string() + " " + at("sheet.png")).status, 2)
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

    const ToolRun painted = run("from-png " + at("painted.png") + " " + at("painted.set"));
    ASSERT_EQ(painted.status, 0);
    EXPECT_NE(painted.output.find("77,616 pixels were not in the 16 colours"), std::string::npos)
        << painted.output;
    ASSERT_EQ(fs::file_size(dir / "painted.set"), 42552u);
    ASSERT_EQ(run("to-png " + at("painted.set") + " " + at("again.png")).status, 0);
    pngfile::RgbImage again;
    ASSERT_TRUE(pngfile::read_rgb(at("again.png").c_str(), again, error)) << error;
    for (int y = 0; y < 294; ++y)
        for (int x = 0; x < 264; ++x)
            ASSERT_EQ(again.at(x, y), standard[(x + y) % 16]) << "at " << x << "," << y;
}

TEST_F(SetConv, RemappedColoursAndDroppedTransparencyAreReported) {
    // Orange is no standard colour: it becomes brown. The top-left 10 x 5
    // pixels are half transparent.
    const auto brown = bgi::palette_rgb()[6];
    write_rgba_sheet(at("orange.png"), [&](int x, int y) -> std::uint32_t {
        const std::uint32_t alpha = x < 10 && y < 5 ? 0x80 : 0xFF;
        return (x < 100 ? 0xFF800000u : (brown << 8)) | alpha;
    });
    const ToolRun r = run("from-png " + at("orange.png") + " " + at("orange.set"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("29,400 pixels were not in the 16 colours"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("#FF8000 became brown"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("transparency of 50 pixels was dropped"), std::string::npos)
        << r.output;
    EXPECT_EQ(fs::file_size(dir / "orange.set"), 42552u);

    // A sheet entirely in the standard colours passes without a word.
    ASSERT_EQ(run("to-png " + lucky.string() + " " + at("clean.png")).status, 0);
    const ToolRun clean = run("from-png " + at("clean.png") + " " + at("clean.set"));
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.output, "");
}

TEST_F(SetConv, WhatWouldCostAFileIsRefusedAndEveryFileStaysAsItWas) {
    std::string error;
    std::vector<std::uint8_t> small(100 * 100, 1);
    ASSERT_TRUE(pngfile::write_indexed(at("small.png").c_str(), 100, 100, small, bgi::palette_rgb(),
                                       error));
    fs::copy_file(lucky, dir / "mine.set");
    ASSERT_EQ(run("to-png " + at("mine.set") + " " + at("sheet.png")).status, 0);
    fs::create_hard_link(dir / "sheet.png", dir / "linked.png");
    std::ofstream(at("notes.txt")) << "the player's notes";
    std::ofstream(at("short.set")) << "a set cut short";
    Bytes damaged = read_bytes(dir / "sheet.png");
    damaged.resize(damaged.size() / 2);
    write_bytes(dir / "damaged.png", damaged);
    fs::create_directory(dir / "folder.set");
    ASSERT_EQ(mkfifo(at("fifo.set").c_str(), 0600), 0);

    struct Case {
        std::string args;
        std::string file;     // the file the message is about, named once
        std::string problem;  // what the message must say
    };
    const std::vector<Case> cases = {
        // The file names the wrong way round.
        {"to-png sheet.png mine.set", "sheet.png", "is a PNG picture, not a stone set"},
        {"from-png mine.set sheet.png", "mine.set", "looks like a stone set"},
        {"icon sheet.png 48 icon.png", "sheet.png", "is a PNG picture, not a stone set"},
        // The output is the input, by name or by another name for it.
        {"from-png sheet.png sheet.png", "sheet.png", "both the input and the output"},
        {"to-png mine.set mine.set", "mine.set", "both the input and the output"},
        {"from-png sheet.png linked.png", "linked.png", "is the same file as"},
        // An output of the other kind, or no file at all.
        {"to-png mine.set notes.txt", "notes.txt", "is not a PNG picture"},
        {"from-png sheet.png notes.txt", "notes.txt", "is not a stone set"},
        {"to-png mine.set folder.set", "folder.set", "is a folder"},
        // Inputs that are no set or no picture.
        {"to-png short.set out.png", "short.set", "a set is 42,552 bytes, this file is 15"},
        {"to-png folder.set out.png", "folder.set", "cannot be read: it is a folder"},
        {"to-png fifo.set out.png", "fifo.set", "cannot be read: it is not a file"},
        {"to-png missing.set out.png", "missing.set", "cannot be read: there is no such file"},
        {"from-png notes.txt out.set", "notes.txt", "is not a PNG picture"},
        {"from-png damaged.png out.set", "damaged.png", "is a damaged PNG picture"},
        {"from-png small.png out.set", "small.png", "is 100 x 100 pixels"},
        {"from-png missing.png out.set", "missing.png", "there is no such file"},
        // Outputs that cannot be made.
        {"to-png mine.set no/such/folder/out.png", "no/such/folder/out.png",
         "cannot be created: its folder does not exist"},
        {"icon mine.set 7 icon.png", "icon size 7", "a number from 16 to 512"},
    };
    const auto before = [&] {
        std::vector<std::pair<std::string, std::vector<char>>> files;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.is_regular_file()) files.emplace_back(e.path().filename(), bytes_of(e.path()));
        std::sort(files.begin(), files.end());
        return files;
    };
    const auto files_before = before();
    ASSERT_EQ(chdir(dir.c_str()), 0);  // the names as a player types them
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.output.find(c.problem), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_EQ(count_of(r.output, c.file), 1) << c.args << "\n" << r.output;
        EXPECT_EQ(count_of(r.output, "\n"), 1) << "one line: " << c.args << "\n" << r.output;
        EXPECT_EQ(r.output.find("~"), std::string::npos) << "no temporary named: " << r.output;
    }
    EXPECT_EQ(before(), files_before) << "a refusal leaves every file as it was, and adds none";

    // Wrong command lines are a usage error.
    for (const char* args : {"", "from-png small.png", "to-png a b c", "--bogus"}) {
        const ToolRun r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find("Usage"), std::string::npos) << args;
    }
}

TEST_F(SetConv, AReplacedSetKeepsItsPermissionsAndLeavesNoTemporary) {
    fs::copy_file(lucky, dir / "mine.set");
    ASSERT_EQ(run("to-png " + at("mine.set") + " " + at("sheet.png")).status, 0);
    ASSERT_EQ(chmod(at("mine.set").c_str(), 0640), 0);
    ASSERT_EQ(run("from-png " + at("sheet.png") + " " + at("mine.set")).status, 0);
    struct stat st {};
    ASSERT_EQ(stat(at("mine.set").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(bytes_of(dir / "mine.set"), bytes_of(lucky));
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++files;
        EXPECT_NE(e.path().filename().string()[0], '.') << e.path();
    }
    EXPECT_EQ(files, 2);
}

TEST_F(SetConv, HelpDocumentsEveryCommandAndVersionSaysWhichOne) {
    const ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* word : {"to-png", "from-png", "icon", "264 x 294", "42,552"})
        EXPECT_NE(r.output.find(word), std::string::npos) << word;
    const ToolRun v = run("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.output, std::string("varlo-setconv ") + VARLO_VERSION + "\n");
}

}  // namespace

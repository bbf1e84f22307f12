// The font converter: records that wrap onto further lines convert exactly
// like the same records on one line each, and a damaged font or a damaged
// table of pixel glyphs is refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int convert(const fs::path& out, const fs::path& jhf, const fs::path& pixels = VARLO_SMALL_PIXELS) {
    const std::string cmd = std::string("\"") + VARLO_FONTCONV + "\" \"" + out.string() + "\" \"" +
                            jhf.string() + "\" \"" + VARLO_SIMPLEX_JHF + "\" \"" + pixels.string() +
                            "\" \"" + VARLO_CONSOLE_PSF + "\" 2>/dev/null";
    return std::system(cmd.c_str());
}

class FontconvTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(VARLO_BINARY_DIR) / "tests" / "graphics" / "fontconv_work";
        fs::create_directories(dir);
    }
    fs::path dir;
};

TEST_F(FontconvTest, WrappedRecordsConvertLikeSingleLines) {
    std::istringstream lines(slurp(VARLO_TRIPLEX_JHF));
    std::ofstream wrapped(dir / "wrapped.jhf", std::ios::binary);
    int wraps = 0;
    for (std::string line; std::getline(lines, line);) {
        while (line.size() > 72) {
            wrapped << line.substr(0, 72) << '\n';
            line.erase(0, 72);
            ++wraps;
        }
        wrapped << line << '\n';
    }
    wrapped.close();
    ASSERT_GT(wraps, 50);
    ASSERT_EQ(convert(dir / "plain.cpp", VARLO_TRIPLEX_JHF), 0);
    ASSERT_EQ(convert(dir / "wrapped.cpp", dir / "wrapped.jhf"), 0);
    EXPECT_EQ(slurp(dir / "wrapped.cpp"), slurp(dir / "plain.cpp"));
}

TEST_F(FontconvTest, FontCutShortIsRefused) {
    const std::string whole = slurp(VARLO_TRIPLEX_JHF);
    std::ofstream(dir / "short.jhf", std::ios::binary) << whole.substr(0, whole.size() / 2);
    EXPECT_NE(convert(dir / "short.cpp", dir / "short.jhf"), 0);
}

// A pixel glyph one column too wide would reach past what textwidth counts;
// one row short, one glyph missing or a stray character is as bad.
TEST_F(FontconvTest, DamagedPixelGlyphsAreRefused) {
    const std::string whole = slurp(VARLO_SMALL_PIXELS);
    const std::size_t a = whole.find("glyph a\n");
    ASSERT_NE(a, std::string::npos);
    const std::size_t row = whole.find('\n', a) + 1;  // the first row of 'a'
    const std::size_t row_end = whole.find('\n', row);
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"a row too wide", whole.substr(0, row_end) + "." + whole.substr(row_end)},
        {"a row missing", whole.substr(0, row) + whole.substr(row_end + 1)},
        {"a stray character", whole.substr(0, row) + "x" + whole.substr(row + 1)},
        {"glyphs out of order", whole.substr(0, a) + "glyph b" + whole.substr(a + 7)},
        {"cut short", whole.substr(0, a)},
    };
    ASSERT_EQ(convert(dir / "pixels.cpp", VARLO_TRIPLEX_JHF), 0);
    for (const Case& c : cases) {
        std::ofstream(dir / "damaged.txt", std::ios::binary) << c.text;
        EXPECT_NE(convert(dir / "damaged.cpp", VARLO_TRIPLEX_JHF, dir / "damaged.txt"), 0)
            << c.what;
    }
}

}  // namespace

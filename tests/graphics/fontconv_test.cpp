// The font converter: records that wrap onto further lines convert exactly
// like the same records on one line each, and a damaged font is refused.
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

int convert(const fs::path& out, const fs::path& jhf) {
    const std::string cmd = std::string("\"") + VARLO_FONTCONV + "\" \"" + out.string() + "\" \"" +
                            jhf.string() + "\" \"" + jhf.string() + "\" \"" + VARLO_CONSOLE_PSF +
                            "\" 2>/dev/null";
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

}  // namespace

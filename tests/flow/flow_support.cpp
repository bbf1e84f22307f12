// The shared helpers of the game-flow tests: menu geometry measured from the
// real menus, snapshots as palette indexes, and the runner in a temporary
// directory.
#include "flow_support.h"

#include "gui/gui.h"
#include "platform/headless/headless.h"

namespace flowtest {

MenuGeometry menu_geometry() {
    static const MenuGeometry geometry = [] {
        headless::start_text("");
        bgi::reset_for_tests();
        gui_reset_for_tests();
        // As the game starts them, with the fonts it measures its menus in.
        EXPECT_EQ(gui_start(), 0);
        build_menus();
        MenuGeometry m{};
        const std::array<int, 3> pulls{command_input.menu_help, command_input.menu_game,
                                       command_input.menu_options};
        for (int i = 0; i < 3; ++i) {
            const MenuSlot& pull = menu_table.slots[static_cast<std::size_t>(pulls[i])];
            // Each pull-down hangs under the left end of its title.
            m.title_x[i] = pull.x + 8;
            m.pull_x[i] = pull.x + 15;
            m.first_item_y = pull.y + 11;
        }
        bgi::closegraph();
        return m;
    }();
    return geometry;
}

bool Snapshot::load(const std::filesystem::path& path) {
    pngfile::RgbImage image;
    std::string error;
    if (!pngfile::read_rgb(path.c_str(), image, error) || image.width != 640 ||
        image.height != 480) {
        ADD_FAILURE() << "snapshot " << path << ": " << error;
        return false;
    }
    const auto palette = bgi::palette_rgb();
    pixels_.assign(640 * 480, -1);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const auto rgb = image.at(x, y);
            const auto it = std::find(palette.begin(), palette.end(), rgb);
            pixels_[static_cast<std::size_t>(y) * 640 + x] =
                it == palette.end() ? -1 : static_cast<int>(it - palette.begin());
        }
    }
    return true;
}

int Snapshot::differences(const Snapshot& other) const {
    int n = 0;
    for (std::size_t i = 0; i < pixels_.size() && i < other.pixels_.size(); ++i) {
        n += pixels_[i] != other.pixels_[i];
    }
    return n;
}

void GameDir::SetUp() {
    char pattern[] = "/tmp/varlo-flow-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    write_bytes(path("lucky.set"), test_set(0));
    // Every entry scores 30000: no result of these games gets in.
    write_bytes(path("hiscore.dat"), hall_of_fame(30000));
}

void GameDir::TearDown() {
    // VARLO_KEEP_TEST_DIRS=1 keeps the directory, its snapshots and script.
    if (std::getenv("VARLO_KEEP_TEST_DIRS") != nullptr) {
        std::printf("kept %s\n", dir_.c_str());
        return;
    }
    std::filesystem::remove_all(dir_);
}

RunResult GameDir::run(const std::string& script) {
    const auto script_path = dir_ / "test.script";
    const auto out_path = dir_ / "stdout.txt";
    const auto err_path = dir_ / "stderr.txt";
    const auto tones_path = dir_ / "tones.txt";
    {
        std::ofstream out(script_path, std::ios::trunc);
        out << script;
    }
    std::filesystem::remove(tones_path);
    const std::string command = std::string("'") + VARLO_HEADLESS + "' --dir '" + dir_.string() +
                                "' --tones '" + tones_path.string() + "' '" + script_path.string() +
                                "' > '" + out_path.string() + "' 2> '" + err_path.string() + "'";
    const int raw = std::system(command.c_str());
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read_text(out_path);
    r.err = read_text(err_path);
    r.tones = read_text(tones_path);
    if (std::getenv("VARLO_KEEP_TEST_DIRS") != nullptr) return r;
    std::filesystem::remove(script_path);
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    std::filesystem::remove(tones_path);
    return r;
}

SavedGame GameDir::saved() const {
    const Bytes bytes = read_bytes(path("savegame.dat"));
    EXPECT_EQ(bytes.size(), SAVED_GAME_SIZE);
    Bytes whole(SAVED_GAME_SIZE);
    std::copy_n(bytes.begin(), std::min(bytes.size(), whole.size()), whole.begin());
    return saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(whole.data(), whole.size()));
}

Snapshot GameDir::snap(const char* name) const {
    Snapshot s;
    s.load(path(name));
    return s;
}

}  // namespace flowtest

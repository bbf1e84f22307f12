// The game folder: where the XDG rules put it, where the bundle is found from
// the program's folder, and the bundled files copied in around whatever the
// folder already holds at their names (the player's file, a link, a folder,
// a FIFO), and by several games starting at the same moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/game_folder.h"
#include "support/game_folder.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

// Sets or unsets an environment variable for one test.
void set_env(const char* name, const char* value) {
    if (value == nullptr) {
        unsetenv(name);
    } else {
        setenv(name, value, 1);
    }
}

TEST(GameFolderPath, FollowsTheXdgRules) {
    struct Case {
        const char* data_home;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/xdg/data", "/home/p", "/xdg/data/varlo"},
        {"/xdg/data/", "/home/p", "/xdg/data/varlo"},
        {"relative/data", "/home/p", "/home/p/.local/share/varlo"},  // ignored
        {"", "/home/p", "/home/p/.local/share/varlo"},
        {nullptr, "/home/p/", "/home/p/.local/share/varlo"},
        {nullptr, "/", "/.local/share/varlo"},
        {"/xdg", nullptr, "/xdg/varlo"},
        {nullptr, nullptr, ""},
        {nullptr, "home/p", ""},
        {"rel", "", ""},
    };
    const char* saved_data = std::getenv("XDG_DATA_HOME");
    const char* saved_home = std::getenv("HOME");
    const std::string data_before = saved_data ? saved_data : "";
    const std::string home_before = saved_home ? saved_home : "";
    for (const Case& c : cases) {
        set_env("XDG_DATA_HOME", c.data_home);
        set_env("HOME", c.home);
        EXPECT_EQ(sdl::game_folder_path(), c.want)
            << (c.data_home ? c.data_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
    }
    set_env("XDG_DATA_HOME", saved_data ? data_before.c_str() : nullptr);
    set_env("HOME", saved_home ? home_before.c_str() : nullptr);
}

TEST(MakeFolder, MakesEveryMissingFolderPrivate) {
    GameFolder scratch("make");
    const fs::path folder = scratch.path("a/b/varlo");
    ASSERT_TRUE(sdl::make_folder(folder.string()));
    for (const fs::path& p : {scratch.path("a"), scratch.path("a/b"), folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0) << p;
        EXPECT_EQ(st.st_mode & 0077, 0u) << p << " is open to others";
    }
    EXPECT_TRUE(sdl::make_folder(folder.string())) << "a folder that is there";

    fs::create_directory(scratch.path("real"));
    fs::create_directory_symlink(scratch.path("real"), scratch.path("linked"));
    EXPECT_TRUE(sdl::make_folder(scratch.path("linked").string())) << "a link to a folder";
    write_bytes(scratch.path("file"), {1});
    EXPECT_FALSE(sdl::make_folder(scratch.path("file").string()));
    EXPECT_FALSE(sdl::make_folder(scratch.path("file/varlo").string()));
    fs::create_symlink(scratch.path("nowhere"), scratch.path("dangling"));
    EXPECT_FALSE(sdl::make_folder(scratch.path("dangling").string()));
    EXPECT_FALSE(sdl::make_folder("relative/varlo"));
}

TEST(FindBundle, TakesTheProgramsOwnTreeFirst) {
    GameFolder scratch("bundle");
    const fs::path root = scratch.dir();
    // An install tree (bin/ and share/varlo/) and a build tree (src/flow/,
    // data/ and CMakeCache.txt), and an installed folder elsewhere.
    fs::create_directories(root / "install/bin");
    fs::create_directories(root / "install/share/varlo");
    fs::create_directories(root / "build/src/flow");
    fs::create_directories(root / "build/data");
    fs::create_directories(root / "plain/src/flow");
    fs::create_directories(root / "plain/data");  // a data/ that is no build's
    fs::create_directories(root / "usr/share/varlo");
    write_bytes(root / "build/CMakeCache.txt", {});
    const std::string installed = (root / "usr/share/varlo").string();
    const sdl::BundlePlaces places{"../share/varlo", "../..", installed.c_str()};
    struct Case {
        fs::path program_folder;
        fs::path want;
    };
    const Case cases[] = {
        {root / "install/bin", root / "install/bin/../share/varlo"},
        {root / "build/src/flow", root / "build/src/flow/../../data"},
        {root / "plain/src/flow", installed},
        {root / "elsewhere", installed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::find_bundle(c.program_folder.string(), places), c.want.string())
            << c.program_folder;
    fs::remove_all(root / "usr");
    EXPECT_EQ(sdl::find_bundle((root / "elsewhere").string(), places), "");
}

// A bundle of two sets and the help text beside what is never bundled, and
// a game folder to fill from it.
class SeedFolder : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(bundle());
        write_bytes(bundle() / "lucky.set", lucky);
        write_bytes(bundle() / "numbers.set", numbers);
        write_bytes(bundle() / "instruct.sif", help);
        write_bytes(bundle() / "README", {1});
        write_bytes(bundle() / ".hidden.set", {1});
        fs::create_directory(bundle() / "folder.set");
        ASSERT_EQ(::mkfifo((bundle() / "fifo.set").c_str(), 0644), 0);
        fs::create_directory(game());
        folder = ::open(game().c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(folder, 0);
    }
    void TearDown() override { ::close(folder); }

    fs::path bundle() const { return scratch.path("bundle"); }
    fs::path game() const { return scratch.path("game"); }
    std::vector<std::string> seed() const { return sdl::seed_folder(folder, bundle().string()); }
    // The names in the game folder, sorted: no temporary file among them.
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(game()))
            all.push_back(e.path().filename().string());
        std::sort(all.begin(), all.end());
        return all;
    }

    GameFolder scratch{"seed"};
    const Bytes lucky = Bytes(42552, 7), numbers = Bytes(42552, 9), help = {'h', 'e', 'l', 'p'};
    int folder = -1;
};

TEST_F(SeedFolder, BundlesOnlyItsRegularSetsAndTheHelpText) {
    EXPECT_EQ(sdl::bundled_names(bundle().string()),
              (std::vector<std::string>{"instruct.sif", "lucky.set", "numbers.set"}));
    EXPECT_TRUE(sdl::bundled_names(scratch.path("none").string()).empty());
}

TEST_F(SeedFolder, CopiesWhatIsMissingWholeAndAgainNothing) {
    EXPECT_TRUE(seed().empty());
    EXPECT_EQ(names(), (std::vector<std::string>{"instruct.sif", "lucky.set", "numbers.set"}));
    EXPECT_EQ(read_bytes(game() / "lucky.set"), lucky);
    EXPECT_EQ(read_bytes(game() / "numbers.set"), numbers);
    EXPECT_EQ(read_bytes(game() / "instruct.sif"), help);
    EXPECT_TRUE(seed().empty());
    EXPECT_EQ(names().size(), 3u);
}

// A name taken while the copy was being made (by the player, by another
// game) keeps what took it.
TEST_F(SeedFolder, ACopyNeverReplacesWhatTookItsNameMeanwhile) {
    write_bytes(game() / "lucky.set", {'m', 'i', 'n', 'e'});
    EXPECT_TRUE(sdl::copy_new(folder, (bundle() / "lucky.set").string(), "lucky.set"));
    EXPECT_EQ(read_bytes(game() / "lucky.set"), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_TRUE(sdl::copy_new(folder, (bundle() / "numbers.set").string(), "numbers.set"));
    EXPECT_EQ(read_bytes(game() / "numbers.set"), numbers);
    EXPECT_FALSE(sdl::copy_new(folder, (bundle() / "fifo.set").string(), "fifo.set"));
    EXPECT_FALSE(sdl::copy_new(folder, (bundle() / "gone.set").string(), "gone.set"));
    EXPECT_EQ(names(), (std::vector<std::string>{"lucky.set", "numbers.set"}));
}

TEST_F(SeedFolder, NamesEachFileItCouldNotCopy) {
    EXPECT_EQ(sdl::seed_folder(-1, bundle().string()),
              (std::vector<std::string>{"instruct.sif", "lucky.set", "numbers.set"}));
}

// Whatever stands at a bundled name stays as it was, and nothing is written
// through a link; the other names are filled all the same.
TEST_F(SeedFolder, LeavesAloneWhateverHasTheName) {
    const fs::path outside = scratch.path("outside.set");
    write_bytes(outside, {'o'});
    write_bytes(game() / "instruct.sif", {'m', 'i', 'n', 'e'});
    fs::create_symlink(outside, game() / "lucky.set");
    fs::create_symlink(scratch.path("nowhere"), game() / "numbers.set");
    EXPECT_TRUE(seed().empty());
    EXPECT_EQ(read_bytes(game() / "instruct.sif"), (Bytes{'m', 'i', 'n', 'e'}));
    EXPECT_EQ(read_bytes(outside), Bytes{'o'});
    EXPECT_TRUE(fs::is_symlink(game() / "lucky.set"));
    EXPECT_TRUE(fs::is_symlink(game() / "numbers.set"));
    EXPECT_FALSE(fs::exists(scratch.path("nowhere"))) << "written through a dangling link";
    EXPECT_EQ(names().size(), 3u);

    fs::remove(game() / "lucky.set");
    fs::remove(game() / "numbers.set");
    fs::create_directory(game() / "lucky.set");
    ASSERT_EQ(::mkfifo((game() / "numbers.set").c_str(), 0644), 0);
    EXPECT_TRUE(seed().empty());  // and no wait on the FIFO
    EXPECT_TRUE(fs::is_directory(game() / "lucky.set"));
    EXPECT_TRUE(fs::is_fifo(game() / "numbers.set"));
    EXPECT_EQ(names().size(), 3u);
}

// Games starting at the same moment: each name ends up with one whole copy,
// none says it failed, and no temporary file is left.
TEST_F(SeedFolder, SeveralGamesAtOnceMakeOneWholeCopyEach) {
    for (int round = 0; round < 20; ++round) {
        for (const std::string& name : names()) fs::remove(game() / name);
        std::vector<std::vector<std::string>> failed(6);
        std::vector<std::thread> games;
        for (auto& f : failed) games.emplace_back([&f, this] { f = seed(); });
        for (auto& g : games) g.join();
        for (const auto& f : failed) EXPECT_TRUE(f.empty()) << "round " << round;
        ASSERT_EQ(names(), (std::vector<std::string>{"instruct.sif", "lucky.set", "numbers.set"}))
            << "round " << round;
        EXPECT_EQ(read_bytes(game() / "lucky.set"), lucky);
        EXPECT_EQ(read_bytes(game() / "numbers.set"), numbers);
    }
}

}  // namespace

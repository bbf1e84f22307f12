// The player's folders: user-dirs.dirs read as xdg-user-dir reads it, and the
// pictures folder chosen from xdg-user-dir, that file, or home, with a
// stand-in xdg-user-dir on PATH or none at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sdl/xdg_dirs.h"

namespace fs = std::filesystem;

namespace {

TEST(UserDirsFile, NamesTheFolderInEitherAllowedForm) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/p/Pictures"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/srv/pics/\"\n",
         "/srv/pics"},
        {"  XDG_PICTURES_DIR=\"$HOME/Bilder\"", "/home/p/Bilder"},  // no final line feed
        {"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/p/b"},  // last wins
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},  // neither form
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Pictures\n", ""},    // unquoted
        {"XDG_PICTURES_DIR=\"$HOME/Pictures\n", ""},  // unclosed
        {"#XDG_PICTURES_DIR=\"/x\"\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::user_dir_from_file(c.text, "PICTURES", "/home/p"), c.want) << c.text;
    EXPECT_EQ(sdl::user_dir_from_file("XDG_PICTURES_DIR=\"$HOME/P\"\n", "PICTURES", ""), "")
        << "no home to put in";
}

class PicturesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("varlo-xdg-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "home" / ".config");
        fs::create_directories(root / "bin");
        setenv("HOME", (root / "home").c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_PICTURES_DIR");
        // Only our stand-in programs, and the shell's own, are found.
        setenv("PATH", ((root / "bin").string() + ":/bin:/usr/bin").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(root); }

    void user_dirs(const std::string& text) {
        std::ofstream(root / "home" / ".config" / "user-dirs.dirs") << text;
    }
    // An xdg-user-dir that answers answer, so the real one is never asked.
    void xdg_user_dir(const std::string& answer) {
        const fs::path p = root / "bin" / "xdg-user-dir";
        std::ofstream(p) << "#!/bin/sh\necho '" << answer << "'\n";
        fs::permissions(p, fs::perms::owner_all);
    }
    // No xdg-user-dir at all: PATH holds only a folder without it.
    void no_xdg_user_dir() { setenv("PATH", (root / "bin").c_str(), 1); }

    fs::path root;
};

// user-dirs.dirs is read as text, never run: xdg-user-dir runs it as shell
// code, which may hang or do anything at all, so the program is not asked.
TEST_F(PicturesFolder, XdgUserDirIsNeverRun) {
    fs::create_directories(root / "shots");
    fs::create_directories(root / "home" / "Pictures");
    user_dirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n$(touch '" + (root / "ran").string() + "')\n");
    xdg_user_dir((root / "shots").string() + "/");
    EXPECT_EQ(sdl::pictures_folder(), (root / "home" / "Pictures").string());
    EXPECT_FALSE(fs::exists(root / "ran"));
}

TEST_F(PicturesFolder, WithoutTheProgramTheFileIsRead) {
    fs::create_directories(root / "home" / "Pictures");
    user_dirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    no_xdg_user_dir();
    EXPECT_EQ(sdl::pictures_folder(), (root / "home" / "Pictures").string());

    // XDG_CONFIG_HOME, when absolute, is where the file is.
    fs::create_directories(root / "cfg");
    fs::create_directories(root / "elsewhere");
    std::ofstream(root / "cfg" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"" << (root / "elsewhere").string() << "\"\n";
    setenv("XDG_CONFIG_HOME", (root / "cfg").c_str(), 1);
    EXPECT_EQ(sdl::pictures_folder(), (root / "elsewhere").string());
    setenv("XDG_CONFIG_HOME", "cfg", 1);  // relative: ignored
    EXPECT_EQ(sdl::pictures_folder(), (root / "home" / "Pictures").string());
}

TEST_F(PicturesFolder, HomeWhenNothingNamesAnExistingFolder) {
    no_xdg_user_dir();
    EXPECT_EQ(sdl::pictures_folder(), (root / "home").string()) << "no file";
    user_dirs("XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");  // named, but not made
    EXPECT_EQ(sdl::pictures_folder(), (root / "home").string());
    xdg_user_dir((root / "home" / "Pictures").string());
    setenv("PATH", ((root / "bin").string() + ":/bin:/usr/bin").c_str(), 1);
    EXPECT_EQ(sdl::pictures_folder(), (root / "home").string()) << "the program's missing folder";

    // A FIFO in the file's place is not waited on.
    fs::remove(root / "home" / ".config" / "user-dirs.dirs");
    ASSERT_EQ(mkfifo((root / "home" / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
    no_xdg_user_dir();
    EXPECT_EQ(sdl::pictures_folder(), (root / "home").string());

    unsetenv("HOME");
    EXPECT_EQ(sdl::pictures_folder(), ".");
}

TEST(ConfigHome, AbsoluteXdgConfigHomeElseHomeDotConfig) {
    setenv("HOME", "/home/p", 1);
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(sdl::config_home(), "/cfg");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    EXPECT_EQ(sdl::config_home(), "/home/p/.config");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(sdl::config_home(), "/home/p/.config");
    unsetenv("HOME");
    EXPECT_EQ(sdl::config_home(), "");
}

}  // namespace

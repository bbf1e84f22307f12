// Things in the game folder that are not regular files, the real game run on
// them: a FIFO, a folder or a link where the game keeps a file. None of them
// hangs the game, none is removed, replaced or written through, and the game
// goes on as the file being missing or unreadable would have it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "flow/flow.h"
#include "halloffame/halloffame.h"
#include "scenario.h"

namespace {

namespace fs = std::filesystem;

// A folder beside the game's, for the files links point to.
class Outside {
public:
    Outside() {
        char pattern[] = "/tmp/varlo-outside-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
    }
    ~Outside() { fs::remove_all(dir_); }
    fs::path path(const char* name) const { return dir_ / name; }

private:
    fs::path dir_;
};

std::string kind_of(const fs::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return "missing";
    if (S_ISFIFO(info.st_mode)) return "fifo";
    if (S_ISDIR(info.st_mode)) return "folder";
    if (S_ISLNK(info.st_mode)) return "link";
    return S_ISREG(info.st_mode) ? "file" : "other";
}

// The set name a saved game names.
std::string set_in(const Bytes& saved) {
    if (saved.size() < 36) return "<none>";
    const char* name = reinterpret_cast<const char*>(saved.data() + 23);
    return std::string(name, strnlen(name, 13));
}

bool has_name(const Bytes& hiscore, const char* name) {
    for (std::size_t at = 0; at + HOF_RECORD_SIZE <= hiscore.size(); at += HOF_RECORD_SIZE)
        if (std::strncmp(reinterpret_cast<const char*>(hiscore.data() + at + 4), name, 30) == 0)
            return true;
    return false;
}

// How to play (Help, second item) with the message seen, closed, then Quit.
std::string help_script() {
    return DISMISS_ABOUT + menu_click(CMD_HOW_TO_PLAY) + "snap help.png\nkey 27\nkey 27\n" +
           ANSWER_YES + "type Ann\nkey 13\n";
}

struct Case {
    const char* name;
    const char* at;     // the name in the folder that is not a regular file
    const char* kind;   // what stands there: "fifo", "folder", "link"
    const char* after;  // what stands there afterwards
    std::function<void(const fs::path& dir, const Outside& outside)> set_up;
    std::string script;
    // What the game made of it: empty when all is as it should be.
    std::function<std::string(const fs::path& dir, const Outside& outside)> check;
};

// A case in the test's own output (ctest's listing too) by its name alone.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

void fifo(const fs::path& p) {
    fs::remove(p);
    ASSERT_EQ(mkfifo(p.c_str(), 0644), 0) << p;
}
void folder(const fs::path& p) {
    fs::remove(p);
    fs::create_directory(p);
}
void link_to(const fs::path& p, const fs::path& to) {
    fs::remove(p);
    fs::create_symlink(to, p);
}

// The resumed game was played on and saved anew, with the set it names or,
// that set being unreadable, with the one in force.
std::string saved_anew_with(const fs::path& dir, const std::string& set) {
    const Bytes saved = read_bytes(dir / "savegame.dat");
    if (kind_of(dir / "savegame.dat") != "file" || saved.size() != SAVED_GAME_SIZE)
        return "no saved game of 526 bytes";
    if (saved == failures::old_savegame()) return "the saved game was not saved anew";
    if (set_in(saved) != set) return "the saved game names " + set_in(saved) + ", not " + set;
    return {};
}

std::string entered(const fs::path& dir) {
    const Bytes hiscore = read_bytes(dir / "hiscore.dat");
    if (kind_of(dir / "hiscore.dat") != "file" || hiscore.size() != HOF_FILE_SIZE)
        return "no hall of fame of 320 bytes";
    return has_name(hiscore, "Ann") ? "" : "Ann is not in the hall of fame";
}

std::string both(const std::string& a, const std::string& b) {
    return a.empty() ? b : a;
}

const std::vector<Case>& cases() {
    static const std::vector<Case> table = {
        {"fifo_savegame", "savegame.dat", "fifo", "fifo",
         [](const fs::path& d, const Outside&) { fifo(d / "savegame.dat"); },
         failures::quit_script(), [](const fs::path&, const Outside&) { return std::string(); }},
        {"folder_savegame", "savegame.dat", "folder", "folder",
         [](const fs::path& d, const Outside&) { folder(d / "savegame.dat"); },
         failures::quit_script(), [](const fs::path&, const Outside&) { return std::string(); }},
        {"fifo_hiscore", "hiscore.dat", "fifo", "fifo",
         [](const fs::path& d, const Outside&) { fifo(d / "hiscore.dat"); },
         failures::quit_script(),
         [](const fs::path& d, const Outside&) { return saved_anew_with(d, "lucky.set"); }},
        {"folder_hiscore", "hiscore.dat", "folder", "folder",
         [](const fs::path& d, const Outside&) { folder(d / "hiscore.dat"); },
         failures::quit_script(),
         [](const fs::path& d, const Outside&) { return saved_anew_with(d, "lucky.set"); }},
        // The next set is used; the saved game's set cannot be loaded, so the
        // one in force stays and is saved.
        {"fifo_lucky_set", "lucky.set", "fifo", "fifo",
         [](const fs::path& d, const Outside&) { fifo(d / "lucky.set"); }, failures::quit_script(),
         [](const fs::path& d, const Outside&) {
             return both(saved_anew_with(d, "contrast.set"), entered(d));
         }},
        {"folder_lucky_set", "lucky.set", "folder", "folder",
         [](const fs::path& d, const Outside&) { folder(d / "lucky.set"); },
         failures::quit_script(),
         [](const fs::path& d, const Outside&) {
             return both(saved_anew_with(d, "contrast.set"), entered(d));
         }},
        {"link_lucky_set_to_folder", "lucky.set", "link", "link",
         [](const fs::path& d, const Outside& o) {
             fs::create_directory(o.path("sets"));
             link_to(d / "lucky.set", o.path("sets"));
         },
         failures::quit_script(),
         [](const fs::path& d, const Outside&) {
             return both(saved_anew_with(d, "contrast.set"), entered(d));
         }},
        {"fifo_instructions", "instruct.sif", "fifo", "fifo",
         [](const fs::path& d, const Outside&) { fifo(d / "instruct.sif"); }, help_script(),
         [](const fs::path& d, const Outside&) {
             return fs::exists(d / "help.png") ? entered(d) : "the help viewer never waited";
         }},
        {"fifo_set_of_the_saved_game", "odd.set", "fifo", "fifo",
         [](const fs::path& d, const Outside&) {
             fifo(d / "odd.set");
             Bytes saved = failures::old_savegame();
             std::memset(saved.data() + 23, 0, 13);
             std::memcpy(saved.data() + 23, "odd.set", 7);
             write_bytes(d / "savegame.dat", saved);
         },
         failures::quit_script(),
         [](const fs::path& d, const Outside&) {
             return both(saved_anew_with(d, "lucky.set"), entered(d));
         }},
        // Read through, replaced by a file of the game's own: the file
        // outside is never written.
        {"link_savegame_outside", "savegame.dat", "link", "file",
         [](const fs::path& d, const Outside& o) {
             write_bytes(o.path("savegame"), failures::old_savegame());
             link_to(d / "savegame.dat", o.path("savegame"));
         },
         failures::quit_script(),
         [](const fs::path& d, const Outside& o) {
             if (read_bytes(o.path("savegame")) != failures::old_savegame())
                 return std::string("the file outside was written");
             return saved_anew_with(d, "lucky.set");
         }},
        {"link_hiscore_outside", "hiscore.dat", "link", "file",
         [](const fs::path& d, const Outside& o) {
             write_bytes(o.path("hiscore"), failures::old_hiscore());
             link_to(d / "hiscore.dat", o.path("hiscore"));
         },
         failures::quit_script(),
         [](const fs::path& d, const Outside& o) {
             if (read_bytes(o.path("hiscore")) != failures::old_hiscore())
                 return std::string("the file outside was written");
             return entered(d);
         }},
        // Something not a file at the lock's name: the games lock their folder
        // instead, and the result is stored under that lock.
        {"fifo_lock", "hiscore.lock", "fifo", "fifo",
         [](const fs::path& d, const Outside&) { fifo(d / "hiscore.lock"); },
         failures::quit_script(), [](const fs::path& d, const Outside&) { return entered(d); }},
        {"link_lock_outside", "hiscore.lock", "link", "link",
         [](const fs::path& d, const Outside& o) { link_to(d / "hiscore.lock", o.path("lock")); },
         failures::quit_script(),
         [](const fs::path& d, const Outside& o) {
             return fs::exists(o.path("lock")) ? "the link was followed" : entered(d);
         }},
    };
    return table;
}

class NotRegularFiles : public testing::TestWithParam<Case> {};

TEST_P(NotRegularFiles, NeverHangNeverGoAndTheGameGoesOn) {
    const Case& c = GetParam();
    soak::GameFolder folder("not-regular");
    const fs::path dir = folder.path();
    const Outside outside;
    failures::put_old_files(dir);
    c.set_up(dir, outside);
    ASSERT_EQ(kind_of(dir / c.at), c.kind);
    const fs::path script = dir / "run.script";
    std::ofstream(script) << c.script;

    // A game that hangs on the file is ended after a while, and fails.
    const int status =
        failures::wait_for(failures::start_game(VARLO_HEADLESS, dir, script, dir / "err.txt"), 60);
    EXPECT_EQ(status, 0) << read_bytes(dir / "err.txt").size() << " bytes on standard error";
    EXPECT_EQ(kind_of(dir / c.at), c.after) << c.at;
    EXPECT_EQ(c.check(dir, outside), "");
    EXPECT_TRUE(failures::temporaries(dir).empty());

    // And the next start is no different.
    std::ofstream(script) << DISMISS_ABOUT << "key 27\n" << ANSWER_YES << "key 27\n";
    EXPECT_EQ(failures::wait_for(failures::start_game(VARLO_HEADLESS, dir, script), 60), 0);
    EXPECT_EQ(kind_of(dir / c.at), c.after) << c.at;
}

INSTANTIATE_TEST_SUITE_P(Cases, NotRegularFiles, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

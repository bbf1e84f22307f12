// The quitting game shared by the failure-injection and the kill tests.
#include "scenario.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>

#include "flow/flow.h"
#include "game/game.h"
#include "halloffame/halloffame.h"
#include "platform/files.h"

namespace failures {

// Builds a known starting folder for the tests, runs the real game on it as a child process and
// reports how that process ended. The two old files are encoded in memory from fixed values, so
// each call gives the same bytes and callers can compare them with what is on disk. A run goes
// from put_old_files() to start_game() to wait_for(), which must be given each process id once to
// collect the child. The folder listings are used both for cleaning up beforehand and for checking
// what a run left.
Bytes old_hiscore() {
    Bytes bytes;
    for (int i = 0; i < HOF_SLOTS; ++i) {
        HiscoreRecord r{};
        r.entry_time = 820000000 + i;
        std::snprintf(r.name, sizeof r.name, "Old %d", i);
        // Winner slots get no stones left and the others 50, all with a score of 0, which leaves
        // room for the quitting game's score.
        r.stones_left = static_cast<std::int16_t>(i < HOF_WINNER_SLOTS ? 0 : 50);
        r.final_score = 0;
        std::array<std::uint8_t, HOF_RECORD_SIZE> out{};
        hof_record_encode(r, out);
        bytes.insert(bytes.end(), out.begin(), out.end());
    }
    return bytes;
}

Bytes old_savegame() {
    // The opening (colour i with symbol i), and stone 1 right of stone 0;
    // stone 2 (colour 0) comes next and fits at (2, 0).
    SavedGame g{};
    std::snprintf(g.set_name.data(), g.set_name.size(), "lucky.set");
    for (auto& row : g.board) row.fill(NO_STONE);
    // Each triple is stone, column, row: {14, 11, 0} goes to board[0][11].
    const std::array<std::array<int, 3>, 7> placed{
        {{0, 0, 0}, {14, 11, 0}, {28, 0, 7}, {42, 11, 7}, {56, 5, 3}, {70, 6, 4}, {1, 1, 0}}};
    std::vector<StoneId> order;
    for (const auto& p : placed) {
        g.board[p[2]][p[1]] = static_cast<StoneId>(p[0]);
        order.push_back(static_cast<StoneId>(p[0]));
    }
    // The bag must hold every stone once: the seven placed ones first, then the rest in rising
    // order, which makes stone 2 the entry at index 7.
    for (StoneId id = 0; id < STONE_COUNT; ++id)
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    std::copy(order.begin(), order.end(), g.bag.begin());
    // Equals the number of placed stones, so the next one drawn is bag[7].
    g.position = 7;
    g.count = 1;
    g.points[0] = 1;
    g.score = 1;
    Bytes bytes(SAVED_GAME_SIZE);
    saved_game_encode(g, std::span<std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE));
    return bytes;
}

void put_old_files(const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    // Temporary files a crashed run left and results an earlier run left
    // waiting, so every run starts from the same folder.
    for (const std::string& name : temporaries(dir)) fs::remove(dir / name);
    for (const std::string& name : pending_files(dir)) fs::remove(dir / name);
    write_bytes(dir / "hiscore.dat", old_hiscore());
    write_bytes(dir / "savegame.dat", old_savegame());
}

pid_t start_game(const char* runner, const std::filesystem::path& dir,
                 const std::filesystem::path& script, const std::filesystem::path& err) {
    // The parent returns at once, while the game may still be starting.
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        const int errors =
            err.empty() ? null : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(errors, 2);
        execl(runner, "varlo-headless", "--dir", dir.c_str(), script.c_str(),
              static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit skips the parent's exit handlers and buffered output
        // copied by fork, and wait_for() then answers 127.
        _exit(127);
    }
    return pid;
}

int wait_for(pid_t pid, int limit_seconds) {
    int raw = 0;
    if (limit_seconds > 0) {
        // Polled, so a game that hangs is found out and ended.
        for (int waited = 0; waitpid(pid, &raw, WNOHANG) == 0; ++waited) {
            // Each poll sleeps 10 ms, so a limit of 60 allows 6000 polls, about a minute.
            if (waited >= limit_seconds * 100) {
                kill(pid, SIGKILL);
                // Collects the killed child and fills raw; if the game ended just before the kill,
                // its own status is reported.
                waitpid(pid, &raw, 0);
                break;
            }
            usleep(10 * 1000);
        }
        if (WIFSIGNALED(raw)) return -WTERMSIG(raw);
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1000;
    }
    waitpid(pid, &raw, 0);
    if (WIFSIGNALED(raw)) return -WTERMSIG(raw);
    // -1000 cannot be mistaken for an exit status (0 to 255) or a negated signal.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1000;
}

std::vector<std::string> temporaries(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (dos::is_replacement_of(HOF_FILE_NAME, name.c_str()) ||
            dos::is_replacement_of(SAVED_GAME_FILE, name.c_str()))
            found.push_back(name);
    }
    // Directory order is unspecified; sorting lets callers compare two listings directly.
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> pending_files(const std::filesystem::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The added dot keeps "hiscore.dat" itself out of the list.
        if (name.starts_with(std::string(HOF_FILE_NAME) + ".") && name.ends_with(HOF_PENDING_END))
            found.push_back(name);
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The click relies on the board and bag of old_savegame(), so change them together.
std::string quit_script() {
    return DISMISS_ABOUT       // the about box
           + click_cell(2, 0)  // stone 2 into cell (2, 0): 2 points
           + "key 27\n"        // Really quit?
           + ANSWER_YES        // Yes: the score enters the hall of fame
           + "type Ann\nkey 13\n";
}

}  // namespace failures

// The saved game on arbitrary bytes: restored over a game in progress, then
// redrawn and saved again. A file that is taken over must write back the very
// bytes it was read from; one that is refused must leave the live game alone.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "flow/flow.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/play_state.h"
#include "gui/gui.h"
#include "platform/files.h"
#include "screens/screens.h"

namespace {

// What the game looks like before the file is read: the start of a game
// with a set of its own, and a second set the file may name.
struct Before {
    GameState game;
    PlayState play;
    StoneSet set;
};

const Before& before() {
    static const Before b = [] {
        std::vector<std::uint8_t> lucky, other;
        fuzz::test_set(lucky, 0);
        fuzz::test_set(other, 7);
        fuzz::write_file("lucky.set", lucky.data(), lucky.size());
        fuzz::write_file("other.set", other.data(), other.size());
        Before out{};
        stone_set = StoneSet{};
        stoneset_load("lucky.set");
        std::strcpy(stone_set.file_name, "lucky.set");
        out.set = stone_set;
        game = GameState{};
        bag_shuffle();
        bag_rewind();
        opening_layout();
        out.game = game;
        out.play = PlayState{};
        out.play.in_play = 1;
        out.play.took_back = 1;
        return out;
    }();
    return b;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_savegame: %s\n", what);
    std::abort();
}

bool same_game(const GameState& a, const GameState& b) {
    return a.board == b.board && a.bag.stones == b.bag.stones && a.bag.position == b.bag.position &&
           a.score == b.score && a.history.count == b.history.count &&
           a.history.points == b.history.points && a.quad_count == b.quad_count;
}

std::vector<std::uint8_t> read_all(const char* name) {
    std::vector<std::uint8_t> bytes;
    std::FILE* f = std::fopen(name, "rb");
    if (!f) return bytes;
    std::array<std::uint8_t, 1024> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), f)) > 0;)
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + static_cast<long>(n));
    std::fclose(f);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_once();
    fuzz::start_input("");
    const Before& b = before();
    game = b.game;
    play_state = b.play;
    stone_set = b.set;

    fuzz::write_file(SAVED_GAME_FILE, data, size);
    int result = 0;
    {
        dos::File file = dos::File::open(SAVED_GAME_FILE, "rb");
        if (!file) fail("the saved game does not open");
        result = restore_game(file);
    }
    if (window_is_open()) fail("the notice is left open");

    if (result != 0) {
        // Nothing of a refused file reaches the game.
        if (!same_game(game, b.game) || play_state.took_back != b.play.took_back ||
            std::strcmp(stone_set.file_name, b.set.file_name) != 0 ||
            stone_set.pictures != b.set.pictures)
            fail("a refused file changed the game");
        return 0;
    }

    // Taken over: a file of at least 526 bytes that holds a sound game.
    if (size < SAVED_GAME_SIZE) fail("a short file was taken over");
    redraw_game();
    dos::remove_file("written.dat");
    {
        dos::ReplaceFile out("written.dat");
        if (!out.is_open() || save_game(out) != 0 || out.commit() != 0)
            fail("the restored game cannot be saved");
    }
    const std::vector<std::uint8_t> written = read_all("written.dat");
    if (written.size() != SAVED_GAME_SIZE) fail("the saved game is not 526 bytes");
    // The set name comes back as stored when that set was loaded; otherwise
    // the set in force stays and its name is written.
    const bool set_taken =
        std::memcmp(stone_set.file_name, data + SAVED_GAME_HEADER_SIZE, SAVED_GAME_NAME_SIZE) == 0;
    if (!set_taken && std::strcmp(stone_set.file_name, b.set.file_name) != 0)
        fail("the set name changed without its set");
    const std::size_t from = set_taken ? 0 : SAVED_GAME_HEADER_SIZE + SAVED_GAME_NAME_SIZE;
    if (!std::equal(written.begin() + static_cast<long>(from), written.end(), data + from))
        fail("the game written back differs from the file read");
    if (!set_taken && !std::equal(written.begin(), written.begin() + SAVED_GAME_HEADER_SIZE, data))
        fail("the header written back differs");
    return 0;
}

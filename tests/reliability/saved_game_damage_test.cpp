// "savegame.dat" cut short, filled with one byte, and with each field at its
// smallest and largest sound value and one past; and games played by the
// rules, saved, resumed and saved again.
#include <algorithm>
#include <cstring>
#include <string>

#include "flow/flow.h"
#include "platform/dos.h"
#include "real_game.h"
#include "scratch.h"

namespace reliability {
namespace {

Bytes encode(const SavedGame& g) {
    Bytes bytes(SAVED_GAME_SIZE);
    saved_game_encode(g, std::span<std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE));
    return bytes;
}

SavedGame decode(const Bytes& bytes) {
    return saved_game_decode(
        std::span<const std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE));
}

void set_name(SavedGame& g, const char* name) {
    g.set_name.fill('\0');
    std::memcpy(g.set_name.data(), name, std::min(std::strlen(name), g.set_name.size()));
}

// A game as sound as save_game writes one, with `placed` stones after the
// opening: the bag in rising order, stone i in board cell i, one point each.
// Not a game the rules allow, but one the reader cannot tell apart.
SavedGame laid_out_game(int placed) {
    SavedGame g{};
    set_name(g, "other.set");
    for (auto& row : g.board) row.fill(NO_STONE);
    for (int i = 0; i < STONE_COUNT; ++i) g.bag[i] = static_cast<StoneId>(i);
    const int position = OPENING_STONES + placed;
    for (int i = 0; i < position && i < BOARD_ROWS * BOARD_COLUMNS; ++i)
        g.board[i / BOARD_COLUMNS][i % BOARD_COLUMNS] = static_cast<StoneId>(i);
    g.position = static_cast<std::int16_t>(position);
    g.count = static_cast<std::int16_t>(placed);
    for (int i = 0; i < placed && i < STONE_COUNT; ++i) g.points[i] = 1;
    g.score = static_cast<std::int16_t>(placed);
    return g;
}

class SavedGameDamage : public Scratch {
protected:
    void SetUp() override {
        Scratch::SetUp();
        write_bytes("lucky.set", striped_set(0));
        write_bytes("other.set", striped_set(9));
        ASSERT_EQ(stoneset_pick_initial(), 0);
        // The file: 30 placements of a game played by the rules, saved by the game.
        dos::srand(77);
        ASSERT_EQ(play_real_game(30), 30);
        play_state.took_back = 1;
        std::memcpy(stone_set.file_name, "other.set", 10);
        real_ = save_now();
        std::memcpy(stone_set.file_name, "lucky.set", 10);
        // The live game that a refused file must leave alone: another one.
        dos::srand(5);
        ASSERT_EQ(play_real_game(3), 3);
        play_state.took_back = 0;
        live_ = game;
        live_play_ = play_state;
        live_set_ = stone_set;
    }

    // save_game of the live game into a file, and its bytes.
    static Bytes save_now() {
        dos::remove_file("written.dat");
        {
            dos::ReplaceFile file("written.dat");
            EXPECT_TRUE(file.is_open());
            EXPECT_EQ(save_game(file), 0);
            EXPECT_EQ(file.commit(), 0);
        }
        return read_bytes("written.dat");
    }

    // restore_game of bytes; how long its notice stood goes to notice_ms.
    int restore(const Bytes& bytes) {
        write_bytes(SAVED_GAME_FILE, bytes);
        dos::File file = dos::File::open(SAVED_GAME_FILE, "rb");
        EXPECT_TRUE(file.is_open());
        const std::int64_t before = headless::now_ms();
        const int result = restore_game(file);
        notice_ms = headless::now_ms() - before;
        EXPECT_EQ(window_is_open(), 0);
        return result;
    }

    void expect_live_untouched() const {
        EXPECT_EQ(game.board, live_.board);
        EXPECT_EQ(game.bag.stones, live_.bag.stones);
        EXPECT_EQ(game.bag.position, live_.bag.position);
        EXPECT_EQ(game.score, live_.score);
        EXPECT_EQ(game.history.count, live_.history.count);
        EXPECT_EQ(game.history.points, live_.history.points);
        EXPECT_EQ(game.quad_count, live_.quad_count);
        EXPECT_EQ(play_state.took_back, live_play_.took_back);
        EXPECT_STREQ(stone_set.file_name, live_set_.file_name);
        EXPECT_TRUE(stone_set.pictures == live_set_.pictures);
    }

    // The live game is the stored one, field by field.
    static void expect_live_is(const SavedGame& g) {
        EXPECT_EQ(game.board, g.board);
        EXPECT_EQ(game.bag.stones, g.bag);
        EXPECT_EQ(game.bag.position, g.position);
        EXPECT_EQ(game.score, g.score);
        EXPECT_EQ(game.history.count, g.count);
        EXPECT_TRUE(
            std::equal(g.points.begin(), g.points.begin() + g.count, game.history.points.begin()));
        EXPECT_EQ(game.quad_count, g.quad_count);
        EXPECT_EQ(play_state.took_back, g.took_back);
    }

    Bytes real_;
    GameState live_{};
    PlayState live_play_{};
    StoneSet live_set_{};
    std::int64_t notice_ms = 0;
};

TEST_F(SavedGameDamage, EveryTruncationIsRefusedAndABiggerFileIsTaken) {
    ASSERT_EQ(real_.size(), SAVED_GAME_SIZE);
    for (std::size_t size = 0; size < SAVED_GAME_SIZE; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(restore(Bytes(real_.begin(), real_.begin() + static_cast<long>(size))), 1);
        // Short of the header nothing shows; with it the notice stands its second.
        EXPECT_EQ(notice_ms, size < SAVED_GAME_HEADER_SIZE ? 0 : 1000);
        expect_live_untouched();
    }
    Bytes longer = real_;
    longer.push_back(0x5A);
    EXPECT_EQ(restore(longer), 0);
    expect_live_is(decode(real_));
    EXPECT_STREQ(stone_set.file_name, "other.set");
}

TEST_F(SavedGameDamage, FilesOfOneByteAreRefused) {
    Bytes header_then(SAVED_GAME_SIZE);
    std::memcpy(header_then.data(), saved_game_header.data(), SAVED_GAME_HEADER_SIZE);
    const struct {
        const char* name;
        Bytes bytes;
        std::int64_t notice_ms;
    } cases[] = {
        {"all 0x00", Bytes(SAVED_GAME_SIZE, 0x00), 0},
        {"all 0xFF", Bytes(SAVED_GAME_SIZE, 0xFF), 0},
        {"header, then 0x00", header_then, 1000},
        {"header, then 0xFF",
         [&] {
             Bytes b = header_then;
             std::fill(b.begin() + SAVED_GAME_HEADER_SIZE, b.end(), 0xFF);
             return b;
         }(),
         1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restore(c.bytes), 1);
        EXPECT_EQ(notice_ms, c.notice_ms);
        expect_live_untouched();
    }
}

// A field changed on its own, or a whole game at the edge of what can be saved.
struct FieldCase {
    const char* name;
    SavedGame (*make)(const SavedGame& real);
    bool taken;
};

SavedGame with(const SavedGame& g, void (*change)(SavedGame&)) {
    SavedGame out = g;
    change(out);
    return out;
}

const FieldCase field_cases[] = {
    // The draw position: a game is saved after one placement and before the
    // bag is empty, with count = position - 6 and that many stones out.
    {"position 6 (no placement yet)", [](const SavedGame&) { return laid_out_game(0); }, false},
    {"position 7 (one placement)", [](const SavedGame&) { return laid_out_game(1); }, true},
    {"position 71 (one stone left)", [](const SavedGame&) { return laid_out_game(65); }, true},
    {"position 72 (an empty bag)", [](const SavedGame&) { return laid_out_game(66); }, false},
    {"position -1",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.position = -1; }); }, false},
    {"position 32767",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.position = 32767; }); }, false},
    {"position -32768",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.position = -32768; }); }, false},
    {"position one more",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { ++s.position; }); }, false},
    // The count of the history.
    {"count one less", [](const SavedGame& g) { return with(g, [](SavedGame& s) { --s.count; }); },
     false},
    {"count one more", [](const SavedGame& g) { return with(g, [](SavedGame& s) { ++s.count; }); },
     false},
    {"count -1", [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.count = -1; }); },
     false},
    {"count 73", [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.count = 73; }); },
     false},
    {"count -32768",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.count = -32768; }); }, false},
    // The score and the 4-way count must be those of the history.
    {"score one more", [](const SavedGame& g) { return with(g, [](SavedGame& s) { ++s.score; }); },
     false},
    {"score one less", [](const SavedGame& g) { return with(g, [](SavedGame& s) { --s.score; }); },
     false},
    {"score 32767",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.score = 32767; }); }, false},
    {"score -32768",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.score = -32768; }); }, false},
    {"points at the limit, score at the limit",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(2);
         s.points[0] = 32767 - 8;
         s.points[1] = 8;
         s.score = 32767;
         s.quad_count = 2;
         return s;
     },
     true},
    {"a history past the limit stops at it",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(3);
         s.points = {};
         s.points[0] = 30000;
         s.points[1] = 30000;
         s.points[2] = 1;
         s.score = 32767;
         s.quad_count = 2;
         return s;
     },
     true},
    {"quad count one more",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { ++s.quad_count; }); }, false},
    {"quad count -1",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.quad_count = -1; }); }, false},
    // The take-back flag is 0 or 1.
    {"took back 0",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.took_back = 0; }); }, true},
    {"took back 1",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.took_back = 1; }); }, true},
    {"took back 2",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.took_back = 2; }); }, false},
    {"took back -1",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.took_back = -1; }); }, false},
    // The bag holds every stone once.
    {"bag entry -1",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.bag[71] = -1; }); }, false},
    {"bag entry 72",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.bag[71] = 72; }); }, false},
    {"bag entry 32767",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.bag[0] = 32767; }); }, false},
    {"bag holds a stone twice",
     [](const SavedGame& g) { return with(g, [](SavedGame& s) { s.bag[71] = s.bag[70]; }); },
     false},
    // The board holds exactly the stones drawn, each once.
    {"board cell -2",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(1);
         s.board[7][11] = -2;
         return s;
     },
     false},
    {"board cell 72",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(1);
         s.board[7][11] = 72;
         return s;
     },
     false},
    {"board with a stone not yet drawn",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(1);
         s.board[7][11] = 71;
         return s;
     },
     false},
    {"board with a drawn stone missing",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(1);
         s.board[0][0] = NO_STONE;
         return s;
     },
     false},
    {"board with a stone twice",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(2);
         s.board[0][7] = s.board[0][0];
         return s;
     },
     false},
    {"board's last cell in use",
     [](const SavedGame&) {
         SavedGame s = laid_out_game(1);
         std::swap(s.board[0][6], s.board[7][11]);
         return s;
     },
     true},
};

TEST_F(SavedGameDamage, EachFieldAtItsEdgesAndOnePast) {
    const SavedGame real = decode(real_);
    for (const FieldCase& c : field_cases) {
        SCOPED_TRACE(c.name);
        game = live_;
        play_state = live_play_;
        stone_set = live_set_;
        const SavedGame g = c.make(real);
        EXPECT_EQ(restore(encode(g)), c.taken ? 0 : 1);
        EXPECT_EQ(notice_ms, 1000);
        if (c.taken) {
            expect_live_is(g);
        } else {
            expect_live_untouched();
        }
    }
}

// The set name opens a file only when it is a bare "*.set" name; any other
// name, like a missing set, leaves the set in force.
TEST_F(SavedGameDamage, SetNamesAtTheirEdges) {
    write_bytes("abcdefgh.set", striped_set(4));
    write_bytes("x.SET", striped_set(6));
    const struct {
        const char* name;
        Bytes name_bytes;  // the 13 bytes as stored
        const char* in_force;
    } cases[] = {
        {"a twelve-character name",
         Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', '.', 's', 'e', 't', 0}, "abcdefgh.set"},
        {"13 characters, no NUL", Bytes(13, 'a'), "lucky.set"},
        {"an empty name", Bytes(13, 0), "lucky.set"},
        {"only the suffix", Bytes{'.', 's', 'e', 't', 0, 0, 0, 0, 0, 0, 0, 0, 0}, "lucky.set"},
        {"upper-case suffix", Bytes{'x', '.', 'S', 'E', 'T', 0, 0, 0, 0, 0, 0, 0, 0}, "x.SET"},
        {"in the parent folder",
         Bytes{'.', '.', '/', 'o', 't', 'h', 'e', 'r', '.', 's', 'e', 't', 0}, "lucky.set"},
        {"an absolute path", Bytes{'/', 'o', 't', 'h', 'e', 'r', '.', 's', 'e', 't', 0, 0, 0},
         "lucky.set"},
        {"not a set", Bytes{'o', 't', 'h', 'e', 'r', '.', 's', 'e', 'x', 0, 0, 0, 0}, "lucky.set"},
        {"bytes after the NUL", Bytes{'o', 't', 'h', 'e', 'r', '.', 's', 'e', 't', 0, 0xFF, 'z', 7},
         "other.set"},
    };
    const SavedGame real = decode(real_);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stone_set = live_set_;
        SavedGame g = real;
        std::memcpy(g.set_name.data(), c.name_bytes.data(), SAVED_GAME_NAME_SIZE);
        EXPECT_EQ(restore(encode(g)), 0);
        expect_live_is(g);
        EXPECT_STREQ(stone_set.file_name, c.in_force);
        // Saved again, a name taken over keeps all 13 bytes; otherwise the set
        // in force is named.
        const Bytes again = save_now();
        const bool taken = std::strcmp(c.in_force, "lucky.set") != 0;
        Bytes expected = encode(g);
        if (!taken) {
            std::fill(expected.begin() + 23, expected.begin() + 36, 0);
            std::memcpy(expected.data() + 23, "lucky.set", 9);
        }
        EXPECT_EQ(again, expected);
    }
}

// Games played by the rules, saved by the game: resumed in a fresh program
// they are the same game, and saved again they are the same bytes.
TEST_F(SavedGameDamage, RealGamesComeBackWhole) {
    const struct {
        unsigned seed;
        int moves;
        std::int16_t took_back;
        const char* set;
    } games[] = {
        {1, 1, 0, "lucky.set"},
        {2, 17, 1, "other.set"},
        {3, 45, 0, "other.set"},
        {4, 60, 1, "lucky.set"},
    };
    for (const auto& g : games) {
        SCOPED_TRACE(g.seed);
        dos::srand(g.seed);
        const int made = play_real_game(g.moves);
        ASSERT_GT(made, 0);
        play_state.took_back = g.took_back;
        ASSERT_EQ(stoneset_load(g.set), 0);
        std::memset(stone_set.file_name, 0, sizeof stone_set.file_name);
        std::strcpy(stone_set.file_name, g.set);
        const GameState played = game;
        const StoneSet played_set = stone_set;
        const Bytes bytes = save_now();
        ASSERT_EQ(bytes.size(), SAVED_GAME_SIZE);

        // A fresh program with the lucky set in force resumes it.
        game = GameState{};
        play_state = PlayState{};
        play_state.view_mode = VIEW_BAG;
        stone_set = live_set_;
        EXPECT_EQ(restore(bytes), 0);
        EXPECT_EQ(game.board, played.board);
        EXPECT_EQ(game.bag.stones, played.bag.stones);
        EXPECT_EQ(game.bag.position, played.bag.position);
        EXPECT_EQ(game.bag.position, OPENING_STONES + made);
        EXPECT_EQ(game.score, played.score);
        EXPECT_EQ(game.history.count, played.history.count);
        EXPECT_TRUE(std::equal(played.history.points.begin(),
                               played.history.points.begin() + played.history.count,
                               game.history.points.begin()));
        EXPECT_EQ(game.quad_count, played.quad_count);
        EXPECT_EQ(play_state.took_back, g.took_back);
        EXPECT_STREQ(stone_set.file_name, g.set);
        EXPECT_TRUE(stone_set.pictures == played_set.pictures);
        EXPECT_EQ(play_state.view_mode, VIEW_BOARD);
        EXPECT_EQ(save_now(), bytes);
    }
}

}  // namespace
}  // namespace reliability

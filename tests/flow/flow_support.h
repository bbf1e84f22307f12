// What the game-flow tests share: small stone sets and saved games built from
// a board and a bag, a hall of fame of known scores, and a temporary directory
// in which the headless runner plays a script.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "flow/flow.h"
#include "game/game.h"
#include "halloffame/halloffame.h"
#include "platform/graphics.h"
#include "platform/png_image.h"
#include "support/test_files.h"

namespace flowtest {


inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The one colour that every pixel of picture k has in a test set made with
// this shift; two sets of different shifts tell their pictures apart.
inline int test_set_colour(int picture, int shift) {
    return 1 + (picture + shift) % 15;
}

// A whole stone set: 36 pictures of 44 x 49 pixels, each in one colour.
inline Bytes test_set(int shift) {
    Bytes bytes;
    for (int k = 0; k < 36; ++k) {
        const int colour = test_set_colour(k, shift);
        for (int v : {43, 0, 48, 0}) bytes.push_back(static_cast<std::uint8_t>(v));
        for (int row = 0; row < 49; ++row) {
            for (int plane = 3; plane >= 0; --plane) {
                const bool on = ((colour >> plane) & 1) != 0;
                for (int b = 0; b < 5; ++b) bytes.push_back(on ? 0xFF : 0x00);
                bytes.push_back(on ? 0xF0 : 0x00);
            }
        }
        bytes.push_back(0);
        bytes.push_back(0);
    }
    return bytes;
}

// A stone placed in a cell, in the order it left the bag.
struct Placed {
    StoneId id;
    int column, row;
};

// The six opening stones of the games below: colour i with symbol i, in the
// opening's cells.
inline std::vector<Placed> opening() {
    return {{0, 0, 0}, {14, 11, 0}, {28, 0, 7}, {42, 11, 7}, {56, 5, 3}, {70, 6, 4}};
}

// A saved game from the stones on the board (in draw order), the stones that
// come next (the rest of the bag follows in rising order) and the points of
// each placement after the opening six.
inline SavedGame make_game(const std::vector<Placed>& placed, const std::vector<StoneId>& next,
                           const std::vector<std::int16_t>& points,
                           const char* set_name = "lucky.set", std::int16_t took_back = 0) {
    SavedGame g{};
    std::snprintf(g.set_name.data(), g.set_name.size(), "%s", set_name);
    for (auto& row : g.board) row.fill(NO_STONE);
    std::vector<StoneId> order;
    for (const Placed& p : placed) {
        g.board[p.row][p.column] = p.id;
        order.push_back(p.id);
    }
    order.insert(order.end(), next.begin(), next.end());
    for (StoneId id = 0; id < STONE_COUNT; ++id) {
        if (std::find(order.begin(), order.end(), id) == order.end()) order.push_back(id);
    }
    std::copy(order.begin(), order.end(), g.bag.begin());
    g.position = static_cast<std::int16_t>(placed.size());
    g.count = static_cast<std::int16_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        g.points[i] = points[i];
        g.score = static_cast<std::int16_t>(g.score + points[i]);
        if (static_cast<std::uint16_t>(points[i]) >= 8) ++g.quad_count;
    }
    g.took_back = took_back;
    return g;
}

// The opening and one stone (1, the other copy of stone 0) right of stone 0;
// stone 2 comes next and fits at (2, 0), (0, 1) or (1, 1).
inline SavedGame one_placement_game() {
    auto placed = opening();
    placed.push_back({1, 1, 0});
    return make_game(placed, {2, 3, 4}, {1});
}

// Seven stones of colour 0 (symbols 0 to 3); stone 7 comes next and fits only
// beside stones of colour 0 or symbol 3, then stone 22 (colour 1, symbol 5),
// which fits nowhere.
inline SavedGame no_more_moves_game() {
    std::vector<Placed> placed;
    for (int i = 0; i < 6; ++i) placed.push_back({static_cast<StoneId>(i), 2 * i, 0});
    placed.push_back({6, 0, 2});
    return make_game(placed, {7, 22}, {1});
}

inline Bytes encode(const SavedGame& g) {
    Bytes bytes(SAVED_GAME_SIZE);
    saved_game_encode(g, std::span<std::uint8_t, SAVED_GAME_SIZE>(bytes.data(), SAVED_GAME_SIZE));
    return bytes;
}

// A hall of fame whose every entry scores score, so lower results stay out.
inline Bytes hall_of_fame(std::int16_t score) {
    Bytes bytes;
    for (int i = 0; i < HOF_SLOTS; ++i) {
        HiscoreRecord r{};
        r.entry_time = 820000000;
        std::snprintf(r.name, sizeof r.name, "Keeper %d", i);
        r.stones_left = static_cast<std::int16_t>(i < HOF_WINNER_SLOTS ? 0 : 10);
        r.final_score = score;
        std::array<std::uint8_t, HOF_RECORD_SIZE> out{};
        hof_record_encode(r, out);
        bytes.insert(bytes.end(), out.begin(), out.end());
    }
    return bytes;
}

// The centre of a board cell's picture, and a pixel well inside it.
inline int cell_x(int column) {
    return 11 + 45 * column + 22;
}
inline int cell_y(int row) {
    return 61 + 50 * row + 24;
}

// Where the menus lie, as build_menus lays them out (measured in-process).
struct MenuGeometry {
    std::array<int, 3> title_x;  // a point on each title: Help, Game, Options
    std::array<int, 3> pull_x;   // a point inside each pull-down's items
    int first_item_y;            // the middle of a pull-down's first item
};
MenuGeometry menu_geometry();

// The lines that click a menu's item: 0 Help, 1 Game, 2 Options.
inline std::string menu_click(int menu, int item) {
    const MenuGeometry m = menu_geometry();
    std::ostringstream s;
    s << "click " << m.title_x[menu] << " 10\n"
      << "click " << m.pull_x[menu] << " " << m.first_item_y + 21 * item << "\n";
    return s.str();
}

// Game menu items and Options items by their place.
enum GameItem { NEW_GAME = 0, RESTART = 2, SHOW_MOVES = 3, TAKE_BACK = 4, PEEK = 5, QUIT = 7 };
enum OptionsItem { SETTINGS = 0, CHOOSE_SET = 1, VIEW_SCORES = 2 };

// The first and the second answer of a question (ask_yes_no's buttons).
inline constexpr const char* ANSWER_YES = "click 115 210\n";
inline constexpr const char* ANSWER_NO = "click 325 210\n";
// A click where no command lies, which closes the about box at start.
inline constexpr const char* DISMISS_ABOUT = "click 600 300\n";
// A click on the "Return to game" button.
inline constexpr const char* RETURN_CLICK = "click 460 450\n";

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    std::string tones;
};

// A snapshot read back as palette indexes.
class Snapshot {
public:
    bool load(const std::filesystem::path& path);
    int at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * 640 + x]; }
    bool operator==(const Snapshot& other) const { return pixels_ == other.pixels_; }
    // The pixels where two snapshots differ.
    int differences(const Snapshot& other) const;

private:
    std::vector<int> pixels_;
};

// A temporary directory with a stone set and a hall of fame; run() plays a
// script there with varlo-headless.
class GameDir : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    RunResult run(const std::string& script);
    std::filesystem::path path(const char* name) const { return dir_ / name; }
    bool exists(const char* name) const { return std::filesystem::exists(dir_ / name); }
    void put_saved(const SavedGame& g) { write_bytes(path("savegame.dat"), encode(g)); }
    // The saved game as the file holds it, decoded field by field.
    SavedGame saved() const;
    Snapshot snap(const char* name) const;

    std::filesystem::path dir_;
};

}  // namespace flowtest

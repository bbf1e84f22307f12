// Saved games and halls of fame built for tests: a game from the stones on
// the board and the bag's order, the few games the tests play, their bytes,
// and the table of damaged saved-game fields and hostile set names that every
// reader of "savegame.dat" must refuse.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <span>
#include <vector>

#include "flow/flow.h"
#include "game/game.h"
#include "halloffame/halloffame.h"
#include "support/test_files.h"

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
// each placement after the opening six; score and 4-way count as the game
// keeps them.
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
        if (points_are_quad(points[i])) ++g.quad_count;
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

// One stone from the end: stones 0 to 70 in board cells 0 to 70, row by row,
// one point each after the opening; the last stone, 71 (colour 5), fits only
// at (0, 6), below stone 60 of the same colour.
inline SavedGame last_stone_game() {
    std::vector<Placed> placed;
    std::vector<std::int16_t> points;
    for (int i = 0; i < STONE_COUNT - 1; ++i) {
        placed.push_back({static_cast<StoneId>(i), i % BOARD_COLUMNS, i / BOARD_COLUMNS});
        if (i >= OPENING_STONES) points.push_back(1);
    }
    return make_game(placed, {71}, points);
}

// The saved game of a game's state, as save_game writes the game in progress.
inline SavedGame saved_of(const GameState& state, const char* set_name = "lucky.set") {
    SavedGame g{};
    std::snprintf(g.set_name.data(), g.set_name.size(), "%s", set_name);
    g.board = state.board;
    g.bag = state.bag.stones;
    g.position = state.bag.position;
    g.score = state.score;
    g.points = state.history.points;
    g.count = state.history.count;
    g.quad_count = state.quad_count;
    return g;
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

// The records of a "hiscore.dat", field by field.
inline std::vector<HiscoreRecord> hof_records(const Bytes& bytes) {
    std::vector<HiscoreRecord> records;
    for (std::size_t at = 0; at + HOF_RECORD_SIZE <= bytes.size(); at += HOF_RECORD_SIZE)
        records.push_back(hof_record_decode(
            std::span<const std::uint8_t, HOF_RECORD_SIZE>(bytes.data() + at, HOF_RECORD_SIZE)));
    return records;
}

// One damaged field of one_placement_game(): a game that must not be resumed.
struct Damage {
    const char* name;
    void (*apply)(SavedGame&);
};

inline const std::vector<Damage>& saved_game_damages() {
    static const std::vector<Damage> all = {
        {"board_entry_below_minus_one", [](SavedGame& g) { g.board[3][3] = -2; }},
        {"board_entry_72", [](SavedGame& g) { g.board[3][3] = 72; }},
        {"board_stone_twice", [](SavedGame& g) { g.board[0][1] = 0; }},
        {"board_stone_not_drawn_yet", [](SavedGame& g) { g.board[0][1] = 2; }},
        {"board_missing_a_stone", [](SavedGame& g) { g.board[0][1] = NO_STONE; }},
        {"board_extra_stone", [](SavedGame& g) { g.board[2][2] = 2; }},
        {"bag_stone_twice", [](SavedGame& g) { g.bag[30] = g.bag[31]; }},
        {"bag_stone_72", [](SavedGame& g) { g.bag[30] = 72; }},
        {"bag_stone_negative", [](SavedGame& g) { g.bag[30] = -1; }},
        {"position_6",
         [](SavedGame& g) {
             g.position = 6;
             g.count = 0;
             g.score = 0;
             g.board[0][1] = NO_STONE;
         }},
        {"position_72", [](SavedGame& g) { g.position = 72; }},
        {"position_negative", [](SavedGame& g) { g.position = -5; }},
        {"count_not_position_less_six", [](SavedGame& g) { g.count = 2; }},
        {"count_negative", [](SavedGame& g) { g.count = -1; }},
        {"took_back_2", [](SavedGame& g) { g.took_back = 2; }},
        {"took_back_negative", [](SavedGame& g) { g.took_back = -1; }},
        {"score_not_the_sum", [](SavedGame& g) { g.score = 5; }},
        {"quad_count_without_a_quad", [](SavedGame& g) { g.quad_count = 1; }},
        {"quad_not_counted",
         [](SavedGame& g) {
             g.points[0] = 18;
             g.score = 18;
         }},
    };
    return all;
}

// A stored set name that must never be opened, and where a planted set of
// other colours lies (relative to the game's folder) to show it if it were.
struct HostileName {
    const char* name;
    const char* set_name;  // as stored
    const char* file;
};

// Shown by its name in the test's output (ctest's listing too), not as bytes.
inline void PrintTo(const HostileName& n, std::ostream* os) {
    *os << n.name;
}

inline const std::vector<HostileName>& hostile_set_names() {
    static const std::vector<HostileName> all = {
        {"parent", "../x.set", "../x.set"},
        {"absolute", "/x.set", "x.set"},
        {"subfolder", "a/b.set", "a/b.set"},
        {"backslash", "a\\b.set", "a\\b.set"},
        {"drive", "C:x.set", "C:x.set"},
        {"no_nul", "abcdefghi.set", "abcdefghi.set"},
        {"not_a_set", "hiscore.dat", "x.set"},
        {"empty", "", "x.set"},
        {"dot", ".", "x.set"},
        {"dot_dot", "..", "x.set"},
        {"other_extension", "lucky.dat", "lucky.dat"},
        {"extension_alone", "set", "set"},
        {"longer_extension", "lucky.sets", "lucky.sets"},
    };
    return all;
}

// The stored form of a set name: its first 13 bytes, NUL after them.
inline std::array<char, SAVED_GAME_NAME_SIZE> stored_set_name(const char* name) {
    std::array<char, SAVED_GAME_NAME_SIZE> stored{};
    for (std::size_t i = 0; i < stored.size() && name[i] != '\0'; ++i) stored[i] = name[i];
    return stored;
}

// The game's rules: the 72 stones, the bag they are drawn from, the 12 x 8
// board, the placement test, scoring with the doubling 4-way bonus, and
// take-backs. Plain data and logic; the drawing is done by screens/.
#pragma once

#include <array>
#include <cstdint>

// A stone: 0..71, or -1 for none (an empty cell, an empty bag).
using StoneId = std::int16_t;
inline constexpr StoneId NO_STONE = -1;
inline constexpr int STONE_COUNT = 72;
inline constexpr int OPENING_STONES = 6;
inline constexpr int BOARD_COLUMNS = 12;
inline constexpr int BOARD_ROWS = 8;

inline constexpr int stone_colour(StoneId id) { return id / 12; }
inline constexpr int stone_symbol(StoneId id) { return (id / 2) % 6; }
inline constexpr int stone_picture(StoneId id) { return id / 2; }

// The draw order of the current game and how many stones were drawn.
struct Bag {
    std::array<StoneId, STONE_COUNT> stones;
    std::int16_t position;  // 0..72; stones[position] is the next stone
};

// [row][column], -1 for an empty cell; row 0 first, as the saved game stores it.
using Board = std::array<std::array<StoneId, BOARD_COLUMNS>, BOARD_ROWS>;

// The points of every placement still on the board, oldest first.
struct MoveHistory {
    std::int16_t count;
    std::array<std::int16_t, STONE_COUNT> points;
};

// Everything the rules keep, one instance for the whole run.
struct GameState {
    Bag bag;
    Board board;
    MoveHistory history;
    std::int16_t score;       // the current game's total
    std::int16_t quad_count;  // 4-way placements in the current game
};
extern GameState game;

// cell_check's answers, tested in this order: occupied, no neighbour,
// mismatch, bad mix, ok.
enum PlaceCheck : std::int16_t {
    PLACE_OK = 0,
    PLACE_NO_NEIGHBOUR = 1,
    PLACE_MISMATCH = 2,
    PLACE_OCCUPIED = 3,
    PLACE_BAD_MIX = 4,
};

// What cell_matches counts.
enum MatchMode : std::int16_t {
    MATCH_ANY = 0,
    MATCH_COLOUR = 1,
    MATCH_SYMBOL = 2,
};

// --- the bag ---------------------------------------------------------------
void bag_shuffle();
void bag_rewind();
StoneId bag_draw();
StoneId bag_next();
StoneId bag_last_drawn();
StoneId bag_take_back();
std::int16_t bag_left();
StoneId bag_stone_at(int index);
void bag_load(const std::array<StoneId, STONE_COUNT>& stones);
void bag_set_position(int position);

// --- the board -------------------------------------------------------------
void board_clear();
void board_put(int column, int row, StoneId id);
void opening_layout();

// --- placement and scoring -------------------------------------------------
int cell_neighbours(int column, int row);
int cell_matches(MatchMode mode, int column, int row);
PlaceCheck cell_check(int column, int row);
std::int16_t place_stone(int column, int row);
int any_legal_move();
int take_back_last();
void score_reset();

// The game's rules: the 72 stones, the bag they are drawn from, the 12 x 8
// board, the placement test, scoring with the doubling 4-way bonus, and
// take-backs. The rules keep the data and, as the game is built, call
// screens/ to show each change the moment they make it: board_put and
// opening_layout draw stones, place_stone draws the stone and plays its cue
// (the 4-way animation and fanfare included), take_back_last erases the
// cell, score_reset redraws the score. The rest draws nothing.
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
inline constexpr int COLOURS = 6;
inline constexpr int SYMBOLS = 6;

// The two stones 2k and 2k + 1 share colour, symbol and picture k.
inline constexpr int stone_colour(StoneId id) {
    return id / 12;
}
inline constexpr int stone_symbol(StoneId id) {
    return (id / 2) % 6;
}
inline constexpr int stone_picture(StoneId id) {
    return id / 2;
}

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
    std::int16_t score;       // the current game's total, 0..SCORE_LIMIT
    std::int16_t quad_count;  // 4-way placements in the current game
};
extern GameState game;

// The score is kept in 16 bits (also in the saved game and the hall of fame),
// so it never goes past this; see placement_points for how the 4-way bonus
// keeps within it.
inline constexpr int SCORE_LIMIT = 32767;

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

// --- the bag (bag.cpp) -----------------------------------------------------
// A new random order; the first six have six colours and six symbols.
// Leaves position alone: follow it with bag_rewind.
void bag_shuffle();
void bag_rewind();
// The next stone, which leaves the bag; -1 when it is empty.
StoneId bag_draw();
// The next stone without drawing it; -1 when the bag is empty.
StoneId bag_next();
// The stone placed last, -1 while only the opening six are out.
StoneId bag_last_drawn();
// Puts the stone placed last back on top; -1 (and no change) in the opening.
StoneId bag_take_back();
std::int16_t bag_left();
// stones[index], or 0 for an index outside 0..71.
StoneId bag_stone_at(int index);
// A stored order (the saved game); position is not touched.
void bag_load(const std::array<StoneId, STONE_COUNT>& stones);
// position := p, kept within 0..72.
void bag_set_position(int position);

// --- the board (board.cpp) -------------------------------------------------
// All cells empty; draws nothing.
void board_clear();
// Draws the stone's picture in the cell, then stores it there.
void board_put(int column, int row, StoneId id);
// Empties the board and lays the next six stones in the corners and the
// centre, then redraws the 4-way tally.
void opening_layout();
// True for column 0..11 and row 0..7.
inline constexpr bool cell_on_board(int column, int row) {
    return column >= 0 && column < BOARD_COLUMNS && row >= 0 && row < BOARD_ROWS;
}

// --- the rules' decisions on any position (decisions.cpp) ---------------------
// They read only what they are given and change nothing.
// Occupied orthogonal neighbours of a cell of board, 0..4.
int cell_neighbours_on(const Board& board, int column, int row);
// Occupied neighbours matching stone in the given way, 0..4; 0 for no stone.
int cell_matches_on(const Board& board, StoneId stone, MatchMode mode, int column, int row);
// May stone go into the cell of board? A cell off the board is occupied.
PlaceCheck cell_check_on(const Board& board, StoneId stone, int column, int row);
// The points the next stone of state would earn in a cell that passed the
// check: 1, 2, 4, or 8 plus the 4-way bonus of state's 4-ways so far, the
// bonus held so that the 16-bit score never passes SCORE_LIMIT.
std::int16_t placement_points(const GameState& state, int column, int row);

// --- placement (placement.cpp) ----------------------------------------------
// The decisions above, asked of the live board and the bag's next stone.
// Occupied orthogonal neighbours, 0..4.
int cell_neighbours(int column, int row);
// Occupied neighbours matching the next stone in the given way, 0..4.
int cell_matches(MatchMode mode, int column, int row);
// May the next stone go into the cell?
PlaceCheck cell_check(int column, int row);
// 1 when some cell takes the next stone.
int any_legal_move();

// --- scoring and take-back (scoring.cpp) -------------------------------------
// Places the next stone in a cell that passed cell_check, draws it, plays its
// cue and answers its points (placement_points of the game before it).
std::int16_t place_stone(int column, int row);
// Removes the stone placed last from the board, erases its cell on the
// screen and puts the stone back on top of the bag; 1 when done, 0 when there
// was nothing to take back. The caller keeps the score, the history and the
// 4-way count.
int take_back_last();
// score, history count and 4-way count to 0, and the score redrawn.
void score_reset();

// --- the bookkeeping around a placement (bookkeeping.cpp) ----------------------
// The history tells a 4-way by its points: 8 or more, read unsigned (a
// 4-way scores at least 8, anything else at most 8 - 0; see placement_points).
inline constexpr bool points_are_quad(std::int16_t points) {
    return static_cast<std::uint16_t>(points) >= 8;
}
// What follows place_stone: the points go into the history and onto the score.
void record_placement(std::int16_t points);
// Takes the stone placed last back with its points and, for a 4-way, its
// place in the tally; 1 when done, 0 when there was nothing to take back.
int undo_placement();
// A game laid out from the start of its bag: the board screen, a zero score,
// the opening six and the stones-left panel. Restart replays the same bag.
void lay_out_game();
// A new game: the bag shuffled, then laid out.
void deal_new_game();

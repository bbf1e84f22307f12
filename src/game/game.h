// The game's rules: the 72 stones, the bag they are drawn from, the 12 x 8
// board, the placement test, scoring with the doubling 4-way bonus, and
// take-backs. The rules keep the state and decide; they draw nothing and
// sound nothing. A change answers what it did (a Placement), and the screens
// show that: place_stone, take_back_last and lay_out_game (screens/screens.h)
// are the rules' change and its picture and cue together.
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
// The order of deal number `deal`: the shuffle that follows seeding the
// generator with it, as a game started with --deal N shuffles. The game's
// bag and the generator are left as they were.
std::array<StoneId, STONE_COUNT> bag_order_of_deal(std::uint32_t deal);

// --- the board (board.cpp) -------------------------------------------------
// All cells empty.
void board_clear();
// Stores the stone in the cell (none off the board).
void board_put(int column, int row, StoneId id);
// Where the opening six go, in the bag's order: the four corners, then the
// centre pair, which touches only diagonally, so no opening stone is
// another's neighbour.
inline constexpr std::array<std::array<int, 2>, OPENING_STONES> opening_cells{{
    {0, 0},
    {11, 0},
    {0, 7},
    {11, 7},
    {5, 3},
    {6, 4},
}};
// Empties the board and lays the next six stones in the opening cells.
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

// --- scoring, placing and taking back (scoring.cpp) ---------------------------
// What a placement did, or what a take-back undid.
struct Placement {
    StoneId stone;        // NO_STONE: nothing was placed or taken back
    std::int16_t column;  // the cell
    std::int16_t row;
    std::int16_t points;  // what the score received: 1, 2, 4, or 8 plus the bonus
    std::int16_t bonus;   // the 4-way bonus within points; 0 for any other placement
    bool quad;            // a 4-way: the cell had four neighbours
};

// The history tells a 4-way by its points: 8 or more, read unsigned (a
// 4-way scores at least 8, anything else at most 4; see placement_points).
inline constexpr bool points_are_quad(std::int16_t points) {
    return static_cast<std::uint16_t>(points) >= 8;
}
// The next stone into a cell that passed cell_check: it leaves the bag for
// the cell, its points (placement_points of the game before it) go into the
// history and onto the score, a 4-way into the count. Nothing changes for a
// cell off the board or an empty bag (the answer's stone is then NO_STONE).
Placement make_placement(int column, int row);
// The placement made last, taken back: its stone goes from the board back on
// top of the bag, its points off the score and the history, a 4-way off the
// count. NO_STONE (and no change) while only the opening six are out.
Placement undo_placement();
// The same two on any position (moves.cpp), so a copy of a game is played
// and taken back by the very rules the game in progress is.
Placement make_placement_on(GameState& state, int column, int row);
Placement undo_placement_on(GameState& state);
// score, history count and 4-way count to 0.
void score_reset();
// A game from the start of its bag: a zero score and the opening six laid
// out. Restart replays the same bag; after bag_shuffle it is a new game.
void begin_game();

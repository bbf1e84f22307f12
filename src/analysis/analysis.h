// What a deal allows, worked out with the bag's whole order known: whether a
// position can still be won (and how), the last winnable position of a game,
// a par to beat, and what a player who sees only what a person sees scores.
// Every placement is decided by the rules' own cell_check_on and scored by
// placement_points; nothing here draws, sounds or touches the live game.
//
// Positions are GameStates (game/game.h): the board, the bag with its order
// and draw position, the history, the score and the 4-way count. Stones are
// numbered as they come out of the bag, from 1: the opening six are stones 1
// to 6, the first one a player places is stone 7, and a position with K
// stones on the board was reached by placing stone K last.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/game.h"

using DealOrder = std::array<StoneId, STONE_COUNT>;

inline constexpr int MOST_PLACEMENTS = STONE_COUNT - OPENING_STONES;  // 66

// Placements in the bag's order (game/game.h's Placement: the stone, its
// cell, its points), each the next stone of the position the ones before it
// left.
struct Line {
    std::int16_t count = 0;
    std::array<Placement, MOST_PLACEMENTS> moves{};
};

// --- positions (position.cpp) ------------------------------------------------------
// The deal's opening: the first six stones in the opening cells, score 0.
GameState opening_position(const DealOrder& order);
// A stone is placed on a position, or taken back, by the rules' own
// make_placement_on and undo_placement_on (game/game.h).
// The game reached with its first `stones` stones out of the bag (6..its own
// position): the later placements taken back, as the game takes them back.
GameState position_with(const GameState& reached, int stones);
// The position after line is played from state; false (state as far as the
// line went) when a placement is not the next stone or its cell refuses it.
bool play_line(GameState& state, const Line& line);
// The stones and cells of line played from state, each placement as the
// rules make it (points, bonus, 4-way); a line the search found as cells.
Line replayed(GameState state, const Line& line);
// The placements of the game that reached this position, from its opening
// (position_with(reached, 6)): the board and the bag's order tell them all,
// since the stone drawn k-th is the k-th placement still on the board and
// lies where the board holds it, so a resumed game has them too. Each as the
// rules make it, as far as they take it on a board that is not of this bag.
Line game_line(const GameState& reached);

// --- can it still be won? (winnable.cpp) ------------------------------------------
enum WinVerdict : std::int8_t {
    WIN_NO = 0,         // no way of placing every stone left, in the bag's order
    WIN_YES = 1,        // a way is given: Winnability::line
    WIN_UNSETTLED = 2,  // the budget of positions ran out first
};
// How many positions the search may try before it gives up.
inline constexpr std::int32_t WINNABLE_BUDGET = 1'000'000;
struct Winnability {
    WinVerdict verdict = WIN_UNSETTLED;
    Line line;                   // for WIN_YES: every stone left, placed; the board full
    std::int32_t positions = 0;  // positions tried
};
// Depth-first search over the cells of each stone in turn, with restarts on a
// doubling schedule of positions; a position with an empty bag is won.
Winnability winnable(const GameState& position, std::int32_t budget = WINNABLE_BUDGET);

// --- where a game slipped (game_verdict.cpp) ----------------------------------------
struct GameVerdict {
    std::int16_t placed = 0;             // stones on the board in the game asked about
    bool won = false;                    // all 72
    WinVerdict reached = WIN_UNSETTLED;  // whether the position asked about can be won
    std::int32_t reached_positions = 0;  // positions its own search tried
    // The most stones on the board at which the game could still be won: the
    // game's own count when it still can, -1 when not even its opening could
    // (no order of play places every stone of this deal).
    std::int16_t winnable_until = -1;
    // True when every position after winnable_until was shown lost; false
    // when one of them was left unsettled, so the game may have been
    // winnable for longer.
    bool settled = true;
    Line line;                   // from the position with winnable_until stones to a full board
    std::int32_t positions = 0;  // positions tried in all
};
// Walks back through the game's placements from the position reached until
// one can still be won. A won game answers at once.
GameVerdict game_verdict(const GameState& reached, std::int32_t budget = WINNABLE_BUDGET);

// --- par (par.cpp) -------------------------------------------------------------------
// The par is the best whole game a beam search of PAR_BUDGET positions finds
// on a deal. Version 1: from the opening a stone at a time, every position
// one stone on from those kept evaluated with the integer weights PAR_WEIGHTS
// (evaluation.h: score 16, open 4-way hole 200, cell one stone short of a
// hole 60, dead cell -30, stone left without a cell -1000), the best expanded
// next, each depth trying its even share of the positions the depths before
// it left. Algorithm, weights and budget together are the version: change
// any of them and the version goes up, since the pars change with them.
inline constexpr int PAR_VERSION = 1;
inline constexpr std::int32_t PAR_BUDGET = 100'000;
struct Par {
    std::int16_t score = 0;
    Line line;  // a whole game from the opening (to a full board or a stuck stone) scoring it
    std::int32_t positions = 0;
};
Par par(const DealOrder& order);

// The same search, done a slice at a time so that a caller with a frame to
// draw can spread it out: par_begin, then par_step until it answers true.
// The fields are the search's own; callers only hand the struct on.
struct ParSearch {
    struct Step {  // a position the beam expanded: its parent one stone earlier, its cell
        std::int32_t parent;
        std::int8_t column, row;
    };
    struct Candidate {  // a position evaluated, waiting to be expanded
        std::int32_t evaluation;
        std::int32_t parent;  // in the steps one stone earlier; -1 for the opening
        std::int8_t column, row;
    };
    DealOrder order{};
    int depth = 0;  // stones placed after the opening by the positions now expanded
    std::vector<GameState> parents;     // expanded one stone earlier
    std::vector<Candidate> candidates;  // at this depth, best first
    std::size_t next_candidate = 0;
    std::int32_t quota = 0;           // positions this depth's expansions may still try
    std::vector<GameState> expanded;  // at this depth, as steps[depth] lists them
    std::vector<Candidate> children;  // one stone later
    std::vector<std::vector<Step>> steps;
    std::int32_t positions = 0;
    // The best whole game found: its end, at best_depth, reached from
    // steps[best_depth - 1][best_parent] through the cell.
    bool best_known = false;
    std::int16_t best_score = 0;
    int best_depth = 0;
    std::int32_t best_parent = -1;
    std::int8_t best_column = -1, best_row = -1;
    bool done = false;
};
void par_begin(ParSearch& search, const DealOrder& order);
// Tries about max_positions more positions (a whole position's cells at a
// time); true once the par is known, and then result holds it.
bool par_step(ParSearch& search, std::int32_t max_positions, Par& result);

// --- players (players.cpp) ------------------------------------------------------------
struct Play {
    std::int16_t score = 0;
    Line line;  // the whole game, from the opening until a stone is stuck or the board is full
};
// A player who sees what a person sees: the next stone and what is left in
// the bag (as "Peek into the bag" shows it), never the order. Each stone goes
// where the par's evaluation of the board after it, with those stones left,
// is best.
Play person_like_play(const DealOrder& order);
// A player who takes the most points now; the first such cell row by row.
Play greedy_play(const DealOrder& order);

// --- what is known of one deal, kept (deal_analysis.cpp) --------------------------------
// Each answer is worked out the first time it is asked for and kept until
// another deal is named, so asking again costs nothing.
struct DealAnalysis {
    DealOrder order{};
    bool named = false;
    bool par_known = false;
    Par par;
    bool person_like_known = false;
    Play person_like;
    bool verdict_known = false;
    GameState verdict_of{};  // the position the kept verdict is of
    GameVerdict verdict;
    bool par_search_begun = false;
    ParSearch par_search;  // a par being worked out by analysis_par_step
};
extern DealAnalysis deal_analysis;

// Names the deal the answers are about; forgets the answers of another deal.
void analysis_start(const DealOrder& order);
const Par& analysis_par();
// Spreads the par out, as par_step does; true once analysis_par costs nothing.
bool analysis_par_step(std::int32_t max_positions);
const Play& analysis_person_like();
// The verdict of a game (of the deal named or another): "winnable until
// stone K", or won; kept until it is asked of another position.
const GameVerdict& analysis_verdict(const GameState& reached);

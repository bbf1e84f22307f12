// The analysis of a game on the screen: the view that says whether it could
// be won and how it scored beside the par, and the replays it opens, a game
// played out again on the board a stone every quarter second.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game.h"

// --- replays (replay.cpp) ------------------------------------------------------------
inline constexpr int REPLAY_MOVES = STONE_COUNT - OPENING_STONES;  // 66
// How long each stone of a replay stands before the next comes.
inline constexpr unsigned REPLAY_STONE_MS = 250;

// Placements in the bag's order from a position: each move's cell takes the
// next stone of the position the moves before it left.
struct Replay {
    const char* caption = "";  // over the board screen's title
    GameState start{};
    std::int16_t count = 0;
    std::array<std::array<std::int8_t, 2>, REPLAY_MOVES> cells{};  // column, row
};

// What the player does during a replay, by a click or a key: pause it (a
// click on the board, any key, "Pause"), let it go on (the same again, "Go
// on"; at the end "Again" starts it over), move it on by one stone and hold
// it (the right arrow, "Step") or leave it (Esc, "Leave").
inline constexpr int REPLAY_STEP_SCAN = 77;  // the right arrow, an extended key
// The replay's buttons, one under the other below the 4-way tally: their
// top-left corners.
inline constexpr int REPLAY_BUTTONS_X = 570;
inline constexpr int REPLAY_TOGGLE_Y = 408;
inline constexpr int REPLAY_STEP_Y = 432;
inline constexpr int REPLAY_LEAVE_Y = 456;

// Plays the replay on the board screen, with the placement cue and the 4-way's
// zoom and fanfare as in play, until the player leaves it. The replay's
// position is the game's while it runs: the caller keeps the game and the
// screen and puts them back. A move whose cell does not take its stone ends
// the replay there.
void play_replay(const Replay& replay);

// --- the view (analysis_view.cpp) -------------------------------------------------
// What the view says of a game, as the flow words it from the analysis.
struct AnalysisFacts {
    std::string heading;  // in the triplex font: the deal, or "Your game"
    std::string verdict;  // flowed in the small font: where the game stands
    std::int16_t score = 0;
    std::int16_t par = 0;
    std::int16_t person_like = 0;
    // The first replay (none when count is 0 and no button for it): the way
    // to win from where it could still be won, or the par's game.
    const char* show_caption = "Show me";
    Replay show;
    Replay watch;  // the player's own game, from its opening
};

// The view's window (x 100..540, y 120..320) and the top-left corners of its
// buttons: "Show me" or "Show par", "Watch my game" and "Done".
inline constexpr int ANALYSIS_WINDOW_X = 100;
inline constexpr int ANALYSIS_WINDOW_Y = 120;
inline constexpr int ANALYSIS_WINDOW_W = 440;
inline constexpr int ANALYSIS_WINDOW_H = 200;
inline constexpr int ANALYSIS_BUTTONS_Y = 290;
inline constexpr int ANALYSIS_SHOW_X = 110;
inline constexpr int ANALYSIS_WATCH_X = 210;
inline constexpr int ANALYSIS_DONE_X = 480;

// The analysis in the dialog window over whatever the screen shows, until
// "Done" (Esc, Enter, A); "Show me" (S) and "Watch my game" (W) play their
// replay on the board and come back to it. Every change goes: the game, the
// board screen's state, the view and the screen are as they were before.
void analysis_view(const AnalysisFacts& facts);

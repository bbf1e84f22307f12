// What the main loop knows about the game in progress: which view fills the
// play area, and whether the game is in play, disqualified from the hall of
// fame, or was last changed by a take-back.
#pragma once

#include <cstdint>

enum ViewMode : std::int16_t {
    VIEW_BOARD = 0,   // the board screen
    VIEW_SCORES = 1,  // the hall-of-fame tables
    VIEW_BAG = 2,     // the bag's contents
};

struct PlayState {
    std::int16_t view_mode;     // a ViewMode
    std::int16_t in_play;       // 1 while board clicks place stones
    std::int16_t disqualified;  // 1 once the game can no longer enter the hall of fame
    std::int16_t took_back;     // 1 when the last change to the board was a take-back
};
extern PlayState play_state;

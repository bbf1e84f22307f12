// The one instance of what the main loop knows about the game in progress.
#include "game/play_state.h"

PlayState play_state{VIEW_BOARD, 0, 0, 0};

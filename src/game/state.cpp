// The one instance of the rules' state: bag, board, history, score, 4-way
// count. Everything in game/ works on it.
#include "game/game.h"

GameState game{};

// The single instance of the game record.
#include "record/game_state.h"

GameState game;

// The single instance of the game record.
#include "shell/game_state.h"

GameState game;

#include "puzzle/puzzle.h"
void load_puzzle() {}
void check_puzzle_files() {}

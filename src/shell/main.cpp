// Obrotnik: the program's entry point. Arguments are ignored.
#include "screens/screens.h"
#include "shell/shell.h"

int main()
{
    init_game();
    play_intro();
    layout_board();
    run_frame_loop();
    free_assets();
    return 0;
}

// Why the main loop is not stepping every frame listener.
#pragma once

enum EPauseVariant
{
    EPV_PAUSED = 0,      // paused outside the pause menu
    EPV_CONSOLE = 1,     // the console is open
    EPV_FROZEN = 2,      // a freeze hold is taken (EFreezeHold.h), but not the loading one
    EPV_PAUSE_MENU = 3,  // paused in the pause menu
    EPV_LOADING = 4      // frozen with the loading routine's hold taken
};

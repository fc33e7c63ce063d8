// Why the world stands still. Each owner takes and gives back its own hold
// through CGame, and the world is frozen while any hold is taken, so the end
// of one never ends another's.
#pragma once

enum EFreezeHold
{
    FH_LOADING,    // a loading routine runs (the loop's own)
    FH_DIALOG,     // a conversation runs
    FH_CUTSCENE,   // a cutscene plays
    FH_EDITOR,     // the map editor runs
    FH_GAME_OVER,  // the game-over window stands
    FH_COMMAND,    // the console command "freeze"
    FH_FOCUS,      // the window has lost the focus
    FH_WINDOW,     // an in-game window (abilities, controls, notepad) is open
    FH_COUNT
};

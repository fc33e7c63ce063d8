// The program's start: the switches, the user directory and its log files,
// then the game loop. main only calls this.
#pragma once

// Whether the display opens for the game's window; main gives it, so that the
// library does not link the window system's own library.
typedef bool (*DisplayCheck)();

int QuillmoorMain(int argc, char** argv, DisplayCheck displayOpens);

// The program's start: the switches, the user directory and its log files,
// then the game loop. main only calls this.
#pragma once

int QuillmoorMain(int argc, char** argv);

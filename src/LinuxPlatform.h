// The thin Linux platform layer: user directory, directory creation, the two
// hooks that other platforms answer with dialogs, and the fullscreen probe.
#pragma once

// Path of the fullscreen probe, relative to the working directory.
extern const char* APP;

bool AskForFullscreen(const wchar_t* title, const wchar_t* text, int width, int height);
void ShowMessageBox(const wchar_t* title, const wchar_t* text);
// Runs the probe as a child process; true only when it exited with status 0.
bool CanCreateWindowInFullScreenOnLinux();
// Whether the X display that DISPLAY names can be opened: the window library
// aborts the program when it cannot.
bool CanOpenDisplay();
// The allocator's thresholds for a game that draws every frame; set once at
// start, before the window exists. False when the C library refused them.
bool KeepFrameMemoryMapped();

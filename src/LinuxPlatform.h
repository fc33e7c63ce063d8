// The thin Linux platform layer: user directory, directory creation, the two
// hooks that other platforms answer with dialogs, and the fullscreen probe.
#pragma once

#include <chrono>

// Path of the fullscreen probe, relative to the working directory.
extern const char* APP;

bool AskForFullscreen(const wchar_t* title, const wchar_t* text, int width, int height);
void ShowMessageBox(const wchar_t* title, const wchar_t* text);
// How long the game waits for the probe: one that hangs (a display that stopped
// answering) is stopped, and the game goes on in a window.
const std::chrono::milliseconds kProbeLimit(10000);
// Runs the probe as a child process; true only when it exited with status 0
// within the limit.
bool CanCreateWindowInFullScreenOnLinux(std::chrono::milliseconds limit = kProbeLimit);

enum class EChildAnswer { Yes, No, Late };
// Runs the check in a child process and waits for it at most the limit, so a
// check that can block for ever blocks only the child, which is then stopped.
// A check that fails or crashes answers No.
EChildAnswer AskInChild(bool (*check)(), std::chrono::milliseconds limit);
// The allocator's thresholds for a game that draws every frame; set once at
// start, before the window exists. False when the C library refused them.
bool KeepFrameMemoryMapped();

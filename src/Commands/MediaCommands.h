// Handlers of the miscellaneous table's media, screen and resource rows:
// screenshots, the frame clock, loading resources by hand, music, sounds,
// playlists and the video mode. The table itself lives in MiscCommands.
#pragma once

#include <string>
#include <vector>

void CommandPrintScreen(size_t argc, const std::vector<std::wstring>& argv);
// The window's picture becomes the next save game's thumbnail.
void CommandCaptureScreen(size_t argc, const std::vector<std::wstring>& argv);
void CommandGetClockInfo(size_t argc, const std::vector<std::wstring>& argv);
void CommandLoadResource(size_t argc, const std::vector<std::wstring>& argv);
void CommandForceLoadAll(size_t argc, const std::vector<std::wstring>& argv);
void CommandPlayMusic(size_t argc, const std::vector<std::wstring>& argv);
void CommandStopMusic(size_t argc, const std::vector<std::wstring>& argv);
void CommandPlaySound(size_t argc, const std::vector<std::wstring>& argv);
void CommandLoadPlaylist(size_t argc, const std::vector<std::wstring>& argv);
void CommandSetVideoMode(size_t argc, const std::vector<std::wstring>& argv);

/*
 * Turns console words into calls on the camera singleton: each handler checks its word count,
 * prints a usage line if too few were given, and otherwise passes on a target and a time. The
 * handlers keep no state of their own; the table below ties them to their command names.
 */
#include "Commands/CameraCommands.h"

#include "Commands/CommandArgs.h"
#include "Console/CConsole.h"
#include "Logic/CPhysicalManager.h"
#include "Rendering/CCamera.h"

// The row of nulls must stay last, since the table carries no length and that row marks its end.
CCommands::SCommandPair CameraCommands[] = {
    {L"trail-physical", "$MAN_TRAIL_PHYSICAL", CommandTrailPhysical},
    {L"trail-stop", "$MAN_TRAIL_STOP", CommandTrailStop},
    {L"set-camera-position", "$MAN_SET_CAMERA_POSITION", CommandSetCameraPosition},
    {L"trail-players", "$MAN_TRAIL_PLAYERS", CommandTrailPlayers},
    {L"camera-sway-to", "$MAN_CAMERA_SWAY_TO", CommandCameraSway},
    {nullptr, nullptr, nullptr}};

void CommandTrailPhysical(size_t argc, const std::vector<std::wstring>& argv)
{
    // The count is tested before argv[2] is read. A third word other than "sway" is refused, not
    // ignored.
    if (argc < 2 || (argc >= 3 && argv[2] != L"sway")) {
        CConsole::GetSingleton()->Printf(L"usage: %ls name [sway [t]]", argv[0].c_str());
        return;
    }
    float time = 0.0f;
    // The time is 0 without "sway", the given number with "sway 2", and -1 when "sway" has no
    // number or an unreadable one.
    if (argc >= 3)
        time = argc >= 4 ? ScanFloat(argv[3], -1.0f) : -1.0f;
    CPhysical* object = CPhysicalManager::GetSingleton()->GetPhysicalById(argv[1]);
    CCamera::GetSingleton()->TrailPhysical(object, time);
}

void CommandTrailStop(size_t, const std::vector<std::wstring>&)
{
    CCamera::GetSingleton()->StopCamera();
}

void CommandSetCameraPosition(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        CConsole::GetSingleton()->Printf(L"usage: %ls <x> <y>", argv[0].c_str());
        return;
    }
    CCamera::GetSingleton()->GoTo(ScanFloat(argv[1], 0.0f), ScanFloat(argv[2], 0.0f), 0.0f);
}

void CommandTrailPlayers(size_t, const std::vector<std::wstring>&)
{
    CCamera::GetSingleton()->TrailPlayers(0.0f);
}

void CommandCameraSway(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3) {
        CConsole::GetSingleton()->Printf(L"usage: %ls <x> <y> [time]", argv[0].c_str());
        return;
    }
    // Differs from set-camera-position only in the time: that command passes 0, this one the
    // fourth word, or -1 when it is absent or unreadable.
    const float time = argc >= 4 ? ScanFloat(argv[3], -1.0f) : -1.0f;
    CCamera::GetSingleton()->GoTo(ScanFloat(argv[1], 0.0f), ScanFloat(argv[2], 0.0f), time);
}

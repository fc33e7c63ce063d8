/*
 * Turns console words into calls on one shared sprite, so scripts can build a picture step by
 * step. spawn-displayable has to come first: it fills gTextDisplayable, and the other handlers
 * return silently while that pointer is null. The setters check the word count before they touch
 * argv, where the count includes the command's own name, then convert the words and pass them on.
 * Play, stop, loop and rewind reach the animation through PlayingState instead.
 */
#include "Commands/AnimCommands.h"

#include "Commands/CommandArgs.h"
#include "Rendering/Animations/SAnimationState.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/StringUtils.h"

// The row of nulls ends the table: CCommands::RegisterCommands walks it until it meets a null
// name, so new rows go above it.
CCommands::SCommandPair AnimCommands[] = {
    {L"spawn-displayable", "$MAN_SPAWN_DISPLAYABLE", CommandSpawnDisplayable},
    {L"set-displayable-image", "$MAN_SET_DISPLAYABLE_IMAGE", CommandSetDisplayableImage},
    {L"set-displayable-position", "$MAN_SET_DISPLAYABLE_POSITION", CommandSetDisplayablePosition},
    {L"set-displayable-center", "$MAN_SET_DISPLAYABLE_CENTER", CommandSetDisplayableCenter},
    {L"set-displayable-scale", "$MAN_SET_DISPLAYABLE_SCALE", CommandSetDisplayableScale},
    {L"set-displayable-rect", "$MAN_SET_DISPLAYABLE_RECT", CommandSetDisplayableRect},
    {L"set-displayable-animation", "$MAN_SET_DISPLAYABLE_ANIMATION", CommandSetDisplayableAnimation},
    {L"set-displayable-animation-play", "$MAN_SET_DISPLAYABLE_ANIMATION_PLAY", CommandSetDisplayableAnimationPlay},
    {L"set-displayable-animation-stop", "$MAN_SET_DISPLAYABLE_ANIMATION_STOP", CommandSetDisplayableAnimationStop},
    {L"set-displayable-animation-loop", "$MAN_SET_DISPLAYABLE_ANIMATION_LOOP", CommandSetDisplayableAnimationLoop},
    {L"set-displayable-animation-rewind-to", "$MAN_SET_DISPLAYABLE_ANIMATION_REWIND_TO",
     CommandSetDisplayableAnimationRewindTo},
    {nullptr, nullptr, nullptr}};

CDisplayable* gTextDisplayable = nullptr;

namespace {

// Null both when no sprite was spawned and when the sprite has no animation state, so callers need
// one test for the two cases.
SAnimationState* PlayingState()
{
    return gTextDisplayable ? gTextDisplayable->GetAnimationState() : nullptr;
}

}  // namespace

void CommandSpawnDisplayable(size_t, const std::vector<std::wstring>&)
{
    // A second spawn moves the pointer to the new sprite, and later commands no longer reach the
    // one before it.
    gTextDisplayable = CDrawableManager::GetSingleton()->CreateDisplayable(50);
}

void CommandSetDisplayableImage(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2 || !gTextDisplayable)
        return;
    gTextDisplayable->SetStaticImage(StringUtils::ConvertToString(argv[1]), -1, 0.0f);
}

void CommandSetDisplayablePosition(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3 || !gTextDisplayable)
        return;
    gTextDisplayable->SetPosition(ScanFloat(argv[1]), ScanFloat(argv[2]));
}

// A displayable has no centre of its own to set; the numbers are read and dropped.
void CommandSetDisplayableCenter(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3 || !gTextDisplayable)
        return;
    ScanFloat(argv[1]);
    ScanFloat(argv[2]);
}

void CommandSetDisplayableScale(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 3 || !gTextDisplayable)
        return;
    gTextDisplayable->SetScale(ScanFloat(argv[1]), ScanFloat(argv[2]));
}

void CommandSetDisplayableRect(size_t argc, const std::vector<std::wstring>& argv)
{
    // Four numbers follow the name, so argv[4] exists only from argc 5 on.
    if (argc < 5 || !gTextDisplayable)
        return;
    gTextDisplayable->SetSubRect(ScanInt(argv[1]), ScanInt(argv[2]), ScanInt(argv[3]), ScanInt(argv[4]));
}

void CommandSetDisplayableAnimation(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc < 2 || !gTextDisplayable)
        return;
    gTextDisplayable->SetAnimation(StringUtils::ConvertToString(argv[1]));
}

void CommandSetDisplayableAnimationPlay(size_t, const std::vector<std::wstring>&)
{
    if (SAnimationState* state = PlayingState())
        state->Play();
}

void CommandSetDisplayableAnimationStop(size_t, const std::vector<std::wstring>&)
{
    if (SAnimationState* state = PlayingState())
        state->Stop();
}

void CommandSetDisplayableAnimationLoop(size_t argc, const std::vector<std::wstring>& argv)
{
    // Fetched before the test so that a missing sprite, a missing animation and a missing argument
    // end in the same return.
    SAnimationState* state = PlayingState();
    if (argc < 2 || !state)
        return;
    // Any number but 0 turns looping on: 1 and 2 both give true.
    state->loop = ScanInt(argv[1]) != 0;
}

void CommandSetDisplayableAnimationRewindTo(size_t argc, const std::vector<std::wstring>& argv)
{
    SAnimationState* state = PlayingState();
    if (argc < 2 || !state)
        return;
    state->RewindTo(ScanFloat(argv[1]));
}

/*
 * Adds listeners to the game's frame, key, mouse and joystick lists and remembers one pointer for
 * each kind, so that a single Cancel can take them all out again.
 */
#include "CListenerRegistration.h"

#include "CGame.h"

void CListenerRegistration::ListenToFrames(IFrameListener* listener)
{
    // Remembering replaces the previous pointer, so Cancel removes the listener given last.
    mFrames = listener;
    CGame::GetSingleton()->AddFrameListener(listener);
}

void CListenerRegistration::ListenToKeys(IKeyListener* listener, EKeyOrder order)
{
    mKeys = listener;
    CGame::GetSingleton()->AddKeyListener(listener, order);
}

void CListenerRegistration::ListenToMouse(IMouseListener* listener, EMouseOrder order)
{
    mMouse = listener;
    CGame::GetSingleton()->AddMouseListener(listener, order);
}

void CListenerRegistration::ListenToJoysticks(IJoyListener* listener)
{
    mJoysticks = listener;
    CGame::GetSingleton()->AddJoyListener(listener);
}

void CListenerRegistration::Cancel()
{
    // Without a game there are no lists to leave; asking would build a new game.
    if (CGame::Exists()) {
        CGame* game = CGame::GetSingleton();
        if (mFrames)
            game->RemoveFrameListener(mFrames);
        if (mKeys)
            game->RemoveKeyListener(mKeys);
        if (mMouse)
            game->RemoveMouseListener(mMouse);
        if (mJoysticks)
            game->RemoveJoyListener(mJoysticks);
    }
    // Cleared even when no game exists, so a second Cancel removes nothing.
    mFrames = nullptr;
    mKeys = nullptr;
    mMouse = nullptr;
    mJoysticks = nullptr;
}

// A listener's place in the main loop's lists, held by the listener as a
// member: when the listener goes, so does its place, and the loop never calls
// it again. The game may already be gone when a listener ends at exit.
#pragma once

#include "IKeyListener.h"
#include "IMouseListener.h"

class IFrameListener;
class IJoyListener;

class CListenerRegistration
{
public:
    CListenerRegistration() = default;
    CListenerRegistration(const CListenerRegistration&) = delete;
    CListenerRegistration& operator=(const CListenerRegistration&) = delete;
    ~CListenerRegistration() { Cancel(); }

    void ListenToFrames(IFrameListener* listener);
    void ListenToKeys(IKeyListener* listener, EKeyOrder order = EKeyOrder::Game);
    void ListenToMouse(IMouseListener* listener, EMouseOrder order = EMouseOrder::Game);
    void ListenToJoysticks(IJoyListener* listener);
    // Leaves every list at once; the listener may join again later.
    void Cancel();

private:
    IFrameListener* mFrames = nullptr;
    IKeyListener* mKeys = nullptr;
    IMouseListener* mMouse = nullptr;
    IJoyListener* mJoysticks = nullptr;
};

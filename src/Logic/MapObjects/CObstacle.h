// A destructible obstacle (chests among them). So far only what the object
// manager needs, the breaking that marks it destroyed and the touch the
// collision pass reports; stats, breaking animations and chests come with
// the obstacles. Owned by CPhysicalManager.
#pragma once

#include "Logic/CPhysical.h"

class CPlayer;

class CObstacle : public CPhysical
{
public:
    explicit CObstacle(const std::wstring& uniqueId);

    // Breaks it: without a breaking animation it is marked for deletion at once.
    void Kill() override;
    bool IsDestroyed() const { return mDestroyed; }
    // A player touches it (and is still blocked). Does nothing yet.
    virtual void HandleCollisionWithPlayer(CPlayer* player);

private:
    bool mDestroyed;
};

/*
 * Sets the AI's hold flag before handing the AI over as controller; each update runs the
 * controller ahead of the actor's own step.
 */
#include "Logic/CNPC.h"

#include "Logic/AI/CActorAI.h"

CNPC::CNPC(const std::wstring& uniqueId) : CActor(uniqueId)
{
    auto ai = std::make_unique<CActorAI>(this);
    ai->GetData()->mHold = 1;
    SetController(std::move(ai));
}

void CNPC::Update(float dt)
{
    if (mController)
        mController->Update(dt);
    CActor::Update(dt);
}

#include "Logic/AI/CActorAI.h"

CActorAI::CActorAI(CActor* actor) : CActorController(actor), mData(this) {}

void CActorAI::Update(float dt)
{
    CActorController::Update(dt);
}

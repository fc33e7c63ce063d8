#include "Logic/AI/CActorAI.h"

// The actor is kept by the controller base, which comes with the actors.
CActorAI::CActorAI(CActor*) : mData(this) {}

void CActorAI::Update(float) {}

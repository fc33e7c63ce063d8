/*
 * Registration does nothing by default, for schemes that track no actors.
 */
#include "Logic/AI/CAIScheme.h"

#include "Logic/AI/CActorAI.h"

CAIScheme::~CAIScheme() {}

void CAIScheme::RegisterAI(Memory::CSafePtr<CActorAI>) {}

void CAIScheme::UnregisterAI(Memory::CSafePtr<CActorAI>) {}

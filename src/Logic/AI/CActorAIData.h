// The per-actor data block of an AI. For now it carries only the hold flag;
// the movement state comes with the AI subsystem.
#pragma once

class CActorAI;

class CActorAIData
{
public:
    explicit CActorAIData(CActorAI* owner) : mActorAI(owner) {}

    CActorAI* mActorAI;
    // Non-zero keeps the AI from moving its actor and from using its abilities.
    int mHold = 0;
};

/*
 * Holds the hook's effect container for as long as the hook lives and steps it on each update; the
 * image is set only in the editor.
 */
#include "Logic/MapObjects/CHook.h"

#include "Logic/CLogic.h"
#include "Logic/Effects/CAppliedEffectContainer.h"

CHook::CHook(const std::wstring& uniqueId)
    : CPhysical(uniqueId), mEffects(new CAppliedEffectContainer(this))
{
    // Invisible in play; the editor needs something to click.
    if (CLogic::Exists() && CLogic::GetSingleton()->GetState() == L"editor")
        SetImage("data/GUI/hook-icon.png");
}

CHook::~CHook()
{
    mEffects.reset();
}

void CHook::Update(float step)
{
    mEffects->Update(step);
}

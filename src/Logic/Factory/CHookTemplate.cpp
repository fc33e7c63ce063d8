/*
 * Makes hooks that carry the effect read from the template's XML: Load gets it through the effect
 * manager, and Create applies it to each new hook.
 */
#include "Logic/Factory/CHookTemplate.h"

#include "Logic/CPhysicalManager.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/CEffectSource.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Logic/MapObjects/CHook.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Utils/CXml.h"

bool CHookTemplate::Load(CXml& xml)
{
    if (!CPhysicalTemplate::Load(xml) || !HasRootType(xml, "hook"))
        return false;
    rapidxml::xml_node<char>* effect = xml.GetChild(nullptr, "effect");
    // Without an effect element the pointer becomes null, and Create then makes a hook with no
    // effect.
    mEffect = effect ? CEffectManager::GetSingleton()->LoadEffect(xml, effect) : nullptr;
    return true;
}

CPhysical* CHookTemplate::Create(const std::wstring&)
{
    CHook* hook = CPhysicalManager::GetSingleton()->CreateHook(L"");
    hook->SetCategory(PHYSICAL_HOOK);
    if (mEffect)
        mEffect->ApplyPermanent(hook, Memory::RefCntPtr<CEffectSource>(), Memory::RefCntPtr<CExecutionContext>());
    return hook;
}

void CHookTemplate::PrepareEditorPreviewer(CDisplayable* displayable)
{
    if (!displayable)
        return;
    displayable->SetStaticImage("data/GUI/hook-icon.png", -1, 0.0f);
    // A displayable already on the editor layer is left as it is; another is unregistered before
    // it is registered at layer 40, so that it moves there instead of being listed twice.
    if (displayable->GetZIndex() != EDITOR_LAYER) {
        CDrawableManager::GetSingleton()->UnregisterDrawable(displayable);
        CDrawableManager::GetSingleton()->RegisterDrawable(displayable, EDITOR_LAYER);
    }
}

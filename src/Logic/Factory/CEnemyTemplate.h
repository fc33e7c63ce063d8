// Template of monsters (root type "enemy"): the actor template plus the AI
// schemes one of which each monster draws, and its bestiary name and text.
// A cached resource, shared by every monster made from it.
#pragma once

#include "Logic/Factory/CActorTemplate.h"

#include <string>
#include <vector>

class CEnemyTemplate : public CActorTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CEnemyTemplate"; }
    void Drop() override { delete this; }
    bool Load(CXml& xml) override;
    // A CEnemy of category monster, filled, with one of the schemes drawn.
    CPhysical* Create(const std::wstring& id) override;
    bool CoreMapObject() const override { return false; }

    const std::vector<std::wstring>& GetAISchemes() const { return mAISchemes; }
    // "$" and a locale key, or plain text; the screens localise it.
    const std::string& GetBestiaryName() const { return mBestiaryName; }
    const std::string& GetBestiaryDesc() const { return mBestiaryDesc; }

protected:
    std::vector<std::wstring> mAISchemes;
    std::string mBestiaryName;
    std::string mBestiaryDesc;
};

// An ability resource, made and owned by the resource cache. So far it only
// checks that its file is an ability file; the definition itself comes with
// the ability subsystem.
#pragma once

#include "ResourceManager/IResource.h"

#include <string>

class CAbility : public System::Resource::IResource
{
public:
    std::string GetType() override { return "CAbility"; }
    // The file needs the root "root" with the type "ability".
    bool Load(System::Resource::ResourceParams& params) override;
    void Drop() override { delete this; }

    // The name debug prints show; empty until definitions are read.
    const std::wstring& GetName() const { return mAbilityName; }

protected:
    std::wstring mAbilityName;
};

// A map resource, made and owned by the resource cache. So far it only checks
// that its file is a map; tiles, objects and regions come with the map loader.
#pragma once

#include "ResourceManager/IResource.h"

#include <string>

namespace Map {

class CMap : public System::Resource::IResource
{
public:
    CMap();
    std::string GetType() override { return "CMap"; }
    bool Load(System::Resource::ResourceParams& params) override;
    void Drop() override;

    // The most monsters the map allows at once; lairs stop at it.
    int GetMaxLivingMonsters() const { return mMaxLivingMonsters; }
    void SetMaxLivingMonsters(int count) { mMaxLivingMonsters = count; }

private:
    int mMaxLivingMonsters = 99999;
};

}  // namespace Map

// Base of the object templates: the cached resources, one class per object
// kind, that make game objects from their XML files. So far only what the
// resource cache needs: the file is opened and each kind accepts only its own
// root type; the kinds' contents come with the template subsystem.
#pragma once

#include "ResourceManager/IResource.h"

class CXml;

class CPhysicalTemplate : public System::Resource::IResource
{
public:
    // Opens the file named by "name" with the root "root" and reads it.
    bool Load(System::Resource::ResourceParams& params) override;
    void Drop() override;
    virtual bool Load(CXml& xml) = 0;

protected:
    static bool HasRootType(CXml& xml, const char* type);
};

// Base of everything the resource cache holds: media, maps, abilities and
// object templates. The cache creates a resource, sets its group id, loads it
// and owns it; Drop() deletes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace System {
namespace Resource {

typedef std::map<std::string, std::string> ResourceParams;

class IResource
{
public:
    virtual ~IResource() {}
    // The kind's name, e.g. "sf::Image"; the editor filters resources by it.
    virtual std::string GetType() = 0;
    // May add keys to the parameters and rewrite "name" (fonts do).
    virtual bool Load(ResourceParams& params) = 0;
    virtual void Drop() = 0;
    // The data check's look at the names the resource refers to: how many of
    // them no data file defines, each reported on standard error.
    virtual int CheckReferences() { return 0; }

    // Written by the cache from the caller's group before Load.
    int64_t mGid = 0;
    // Empty unless the kind keeps it; images print it in their warnings.
    std::string mName;
};

}  // namespace Resource
}  // namespace System

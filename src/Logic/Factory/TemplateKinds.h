// The object template kinds this subsystem offers, told to the resource cache
// by the root type of their files. A new kind is one more line in
// TemplateKinds.cpp; the cache itself knows none of them.
#pragma once

namespace System {
namespace Resource {
class CResourceManager;
}
}  // namespace System

namespace Factory {

// Called by the cache's constructor; it only registers with the cache given.
void RegisterTemplateKinds(System::Resource::CResourceManager& cache);

}  // namespace Factory

// Parses arbitrary bytes as an effect element and as the one-line console
// form, compiles them, and writes every console effect back out in both forms.
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Effects/IDefferedLoadable.h"
#include "Utils/CXml.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {
// Stands in for emitters and summoners: loads the effect inside its element,
// as they do, so the deferred queue is exercised.
class NestedLoader : public IDefferedLoadable
{
public:
    void Load(CXml& xml, rapidxml::xml_node<char>* node) override
    {
        if (rapidxml::xml_node<char>* inner = node ? xml.GetChild(node, "effect") : nullptr)
            delete CEffectManager::GetSingleton()->LoadEffect(xml, inner);
    }
};

void WriteAll(CEffectManager* manager)
{
    const int count = static_cast<int>(manager->GetNodes().size());
    for (int offset = 0; offset < count; ++offset) {
        // Only effect nodes carry a type; parameter nodes may look like one, so
        // keep to console effects whose line node really is one.
        if (manager->GetType(offset) != EffectTypes::etConsole || offset + 2 >= count)
            continue;
        if (manager->GetNodes()[offset].mLast != offset + 2)
            continue;
        std::ostringstream out;
        manager->Serialize(offset, out, 1);
        delete manager->LoadConsoleFriendly(manager->SerializeConsoleFriendly(offset));
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CEffectManager* manager = CEffectManager::GetSingleton();
    manager->Reset();
    manager->SetDeferredMaker(EffectTypes::ptEmitter, [] { return new NestedLoader(); });
    manager->SetDeferredMaker(EffectTypes::ptSummoner, [] { return new NestedLoader(); });
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        CXml xml(text);
        delete manager->LoadEffect(xml, xml.GetRootNode());
    }
    if (text.find('\0') == std::string::npos)
        delete manager->LoadConsoleFriendly(text);
    WriteAll(manager);
    manager->Reset();
    return 0;
}

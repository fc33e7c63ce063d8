#include "Logic/Factory/CNPCTemplate.h"

#include "Logic/CNPC.h"
#include "Logic/CPhysicalManager.h"
#include "Utils/CXml.h"

namespace {

// The NPC's dialog graph reads these files when its dialog is opened.
void GiveDialogs(CNPC* npc, const std::vector<std::string>& dialogs)
{
    for (const std::string& path : dialogs)
        npc->GetDialogGraph()->AddDialogFile(path);
}

}  // namespace

bool CNPCTemplate::Load(CXml& xml)
{
    if (!HasRootType(xml, "npc"))
        return false;
    if (!CActorTemplate::Load(xml))
        return false;
    // <dialog file="path"/>, any number, in the order the graph reads them.
    for (rapidxml::xml_node<char>* node = xml.GetChild(nullptr, "dialog"); node; node = xml.GetSibl(node, "dialog"))
        mDialogs.push_back(xml.GetString(node, "file"));
    return true;
}

CPhysical* CNPCTemplate::Create(const std::wstring& id)
{
    CNPC* npc = CPhysicalManager::GetSingleton()->CreateNPC(id);
    npc->SetCategory(PHYSICAL_NPC);
    Fill(npc, DrawFactor());
    GiveDialogs(npc, mDialogs);
    return npc;
}

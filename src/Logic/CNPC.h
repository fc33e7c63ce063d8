// A non-player character: an actor with a dialog graph, held still by its
// AI, whose dialog a player opens by talking to it. Owned by CPhysicalManager;
// the NPC template fills the graph.
#pragma once

#include "GUI/Dialogs/CDialogGraph.h"
#include "Logic/CActor.h"

class CNPC : public CActor
{
public:
    explicit CNPC(const std::wstring& uniqueId);

    void Update(float dt) override;

    CDialogGraph* GetDialogGraph() { return &mDialogGraph; }

private:
    CDialogGraph mDialogGraph;
};

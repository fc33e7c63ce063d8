// The dialog of an NPC: its nodes and the choices between them. Held by value
// by each NPC and filled by its template; so far it is empty, the nodes come
// with the dialog system.
#pragma once

class CDialogGraph
{
public:
    CDialogGraph() = default;
    ~CDialogGraph() = default;
};

// What the ability bar and the item bar share about their slots: a holder
// window with the scroll picture and, at its foot, the text that names the
// slot's key. Free functions; the widgets belong to the bar's window.
#pragma once

#include <string>

namespace GUI {

class CTextArea;
class CWindow;

// The holder of slot k in the bar, named "slot-bg-k", with its key text.
CWindow* CreateSlotHolder(CWindow* bar, unsigned slot, CTextArea*& keyText);
// Each text names the key that the player's scheme binds to the action
// prefix + its slot number; a slot without a bind or a text keeps its text.
void ShowSlotKeys(unsigned player, const std::string& prefix, CTextArea* const* keyTexts, unsigned count);

}  // namespace GUI

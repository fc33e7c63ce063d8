/*
 * Builds the slot widgets of a bar and later writes the key names into them. CreateSlotHolder
 * hands back the holder and, through keyText, its text; ShowSlotKeys takes such texts as an array
 * whose index is the slot number. The names are read from the player's actual scheme at the time
 * of the call, so a changed scheme or bind shows only after another call.
 */
#include "GUI/SlotHolders.h"

#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Utils/KeyStrings.h"

namespace GUI {

CWindow* CreateSlotHolder(CWindow* bar, unsigned slot, CTextArea*& keyText)
{
    CWindow* holder = bar->CreateWindow("slot-bg-" + std::to_string(slot));
    holder->SetBackgroundImage("data/GUI/abi-bar/abi-bar-scroll.png");
    keyText = holder->CreateTextArea("key");
    keyText->SetPosition(3.0f, 67.0f, 94.0f, 27.0f);
    keyText->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 15.0f, GU_PIXELS);
    keyText->SetColor(sf::Color(255, 255, 255, 150));
    // A long key name ("Num+" in Verdana) would lose its end to a clipped second line.
    keyText->SetShrinkToFit();
    return holder;
}

void ShowSlotKeys(unsigned player, const std::string& prefix, CTextArea* const* keyTexts, unsigned count)
{
    const System::Input::CBindManager* scheme = System::Input::CBindManager::GetActualBindManager(player);
    if (!scheme)
        return;
    const std::map<std::string, int>& binds = scheme->GetBinds();
    for (unsigned k = 0; k < count; ++k) {
        // With prefix "Slot-" and k = 2 this looks up "Slot-2".
        const auto bind = binds.find(prefix + std::to_string(k));
        if (bind == binds.end() || !keyTexts[k])
            continue;
        const std::string name = KeyStrings::KeyToString(bind->second);
        keyTexts[k]->SetText(std::wstring(name.begin(), name.end()));
    }
}

}  // namespace GUI

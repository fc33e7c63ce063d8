#include "GUI/CGameScreens.h"

#include "GUI/CRoot.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"

namespace GUI {

void CGameScreens::SetSlotAbility(unsigned player, unsigned slot, CAbility* ability)
{
    if (player >= PLAYERS)
        return;
    if (slot < SLOTS)
        mSlots[player][slot] = ability;
    UpdatePlayerData(player);
}

CAbility* CGameScreens::GetSlotAbility(unsigned player, unsigned slot) const
{
    return player < PLAYERS && slot < SLOTS ? mSlots[player][slot] : nullptr;
}

void CGameScreens::UpdatePlayerData(unsigned player) const
{
    if (player >= PLAYERS)
        return;
    CPlayer* p = CPlayerManager::GetSingleton()->GetPlayerByNumber(static_cast<int>(player));
    CPlayerController* controller = p ? p->GetPlayerController() : nullptr;
    if (!controller)
        return;
    const std::vector<SAbilityInstance>& owned = p->GetAbilityPerformer().GetInstances();
    for (unsigned k = 0; k < SLOTS; ++k) {
        int index = -1;
        for (size_t i = 0; mSlots[player][k] && i < owned.size(); ++i) {
            if (owned[i].mAbility == mSlots[player][k]) {
                index = static_cast<int>(i);
                break;
            }
        }
        controller->SetSlotIndex(k, index);
    }
}

void CGameScreens::Show(const std::wstring& name)
{
    if (name != L"editor")
        return;
    mEditorScreens.Show();
    CRoot::GetSingleton()->ShowCursor(true);
}

void CGameScreens::Hide(const std::wstring& name)
{
    if (name == L"editor")
        mEditorScreens.Hide();
}

void CGameScreens::HideAll()
{
    mEditorScreens.Hide();
}

}  // namespace GUI

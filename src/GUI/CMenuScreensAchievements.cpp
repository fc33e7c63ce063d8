// The achievements window: a grid of pictures rebuilt at every show, each
// with its own hint. A locked achievement shows the locked picture and only
// its name, so what it asks for stays a surprise.
#include "GUI/CMenuScreens.h"

#include "Achievements/CAchievementManager.h"
#include "GUI/CImageBox.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"

namespace GUI {

namespace {

const float kAchievementPitch = 138.0f;
const float kAchievementSide = 128.0f;
const char* const kLockedAchievement = "data/GUI/achievements/default.png";

std::wstring AchievementHint(const CAchievementManager::SAchievement& achievement)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    std::wstring text = locale->Localize(achievement.name);
    if (achievement.completed)
        text += L"\n\n" + locale->Localize(achievement.desc);
    return text;
}

}  // namespace

void CMenuScreens::InitAchievementsScreen()
{
    if (!mAchievementsScreen)
        mAchievementsScreen = MenuLook::MakeScrollingScreen(this, "achievements");
}

void CMenuScreens::UpdateAchievementsScreen()
{
    InitAchievementsScreen();
    CScrollPanel* panel = MenuLook::FindScrollPanel(mAchievementsScreen, "achievements-panel");
    if (!panel)
        return;
    for (unsigned i = 0;; ++i) {
        CGUIObject* cell = panel->FindObject("achievement-" + std::to_string(i));
        if (!cell)
            break;
        // Unhooked first: a cell under the pointer hides its hint as it goes.
        CGUIObject* hint = cell->GetHint();
        cell->SetHint(nullptr);
        if (hint)
            hint->Remove();
        cell->Remove();
    }
    const unsigned columns = MenuLook::GridColumns(panel, kAchievementPitch);
    const std::vector<CAchievementManager::SAchievement>& list =
        CAchievementManager::GetSingleton()->GetAchievements();
    for (unsigned i = 0; i < list.size(); ++i) {
        const std::string name = "achievement-" + std::to_string(i);
        CImageBox* cell = panel->CreateImageBox(name);
        cell->SetPosition(static_cast<float>(i % columns) * kAchievementPitch,
                          static_cast<float>(i / columns) * kAchievementPitch, kAchievementSide, kAchievementSide,
                          GU_PIXELS);
        cell->AddImageToSequence(list[i].completed ? list[i].image : kLockedAchievement);
        cell->SetSequenceState(0);
        cell->SetHint(MenuLook::MakeHint(name + "_tooltip", AchievementHint(list[i]), kAchievementSide));
    }
}

}  // namespace GUI

// Shared by the item slot and item slots bar tests: the widget fixture with
// player 0 in a cleared world, items of abilities written to a scratch
// directory, and drags through the GUI root.
#pragma once

#include "../Support/Display.h"
#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Loots/CItem.h"
#include "WorldWidgetTest.h"

#include <string>

class ItemSlotTest : public WorldWidgetTest
{
protected:
    void SetUp() override
    {
        WorldWidgetTest::SetUp();
        // The player's making draws his look.
        QM_NEEDS_DISPLAY();
        Quietly([&] {
            CLocalizator::GetSingleton()->Load("data/locale/en/abilities.xml");
            mPlayer = CPhysicalManager::GetSingleton()->CreatePlayer(L"");
            CPlayerManager::GetSingleton()->RegisterPlayer(mPlayer, 0);
        });
        mPlayer->GetStats()->SetBaseAspect(aLevel, 1.0f);
        mPlayer->GetStats()->SetBaseAspect(aSpeed, 4.0f);
    }


    // An ability file in the scratch directory with a real icon; its path is its resource name.
    std::string Ability(const std::string& name, const std::string& kind, const std::string& children = "")
    {
        return mFiles.Write("abilities/" + name + ".xml", "<root type=\"ability\" class=\"" + kind + "\"><name>" +
                                                              name + "</name><description>about " + name +
                                                              "</description><icon>data/abilities/icons/shield.png"
                                                              "</icon>" +
                                                              children + "</root>");
    }
    std::string SpeedPassive(const std::string& name)
    {
        return Ability(name, "passive", "<effect type=\"modify\"><aspect value=\"speed\"/><amount value=\"2\"/></effect>");
    }
    static CItem* Item(const std::string& ability, int level = 1)
    {
        CItem* item = new CItem();
        item->SetAbility(ability);
        item->SetLevel(level);
        return item;
    }

    // Press at one point, release at another, a second apart (no double click).
    void Drag(sf::Vector2f from, sf::Vector2f to)
    {
        mRoot->SendMouseEvent(from.x, from.y, GUI::ME_LEFT_PRESSED);
        mNow += 1.0;
        mRoot->SendMouseEvent(to.x, to.y, GUI::ME_LEFT_RELEASED);
        mNow += 1.0;
        Layout();
    }
    static sf::Vector2f Middle(const GUI::CGUIObject* widget)
    {
        return widget->GetGlobalPosition() + widget->GetGlobalSize() * 0.5f;
    }

    float Speed() const { return mPlayer->GetStats()->GetCurrAspects()[aSpeed]; }

    ScratchDir mFiles;
    CPlayer* mPlayer = nullptr;
};

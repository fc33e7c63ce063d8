// The bestiary window: a grid of the monsters the players have met, rebuilt
// at every show, with one hint card shared by all of them.
#include "GUI/CMenuScreens.h"

#include "GUI/CAnimatedImage.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/MenuLook.h"
#include "Logic/CBestiary.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Rendering/Animations/CAnimSet.h"
#include "Rendering/CDisplayable.h"
#include "ResourceManager/CResourceManager.h"

#include <cstdio>

namespace GUI {

namespace {

// The pitch is the step from cell to cell, so 90 against a side of 80 leaves a gap of 10 pixels.
const float kBeastPitch = 90.0f;
const float kBeastSide = 80.0f;
const char* const kBestiaryCard = "bestiary-page_tooltip";

// The cast gives null for a template of another kind, so callers must check the result before
// using it.
CEnemyTemplate* EnemyTemplate(const std::string& file)
{
    return dynamic_cast<CEnemyTemplate*>(System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file));
}

// The template's look: its first animation set's idle animation, in its colour.
void ShowMonster(CAnimatedImage* image, CEnemyTemplate* monster)
{
    // front() needs at least one set; without any, the image's animation is left unchanged.
    if (!monster->GetAnimSets().empty())
        image->SetAnimation(monster->GetAnimSets().front()->GetAnim("default"));
    const float* c = monster->GetColor();
    // Scales 0..1 to 0..255 and drops the fraction, so 0.5 gives 127. The mask keeps the low byte,
    // so a value above 1 wraps instead of stopping at 255.
    const auto byte = [](float f) { return static_cast<sf::Uint8>(static_cast<int>(f * 255.0f) & 0xff); };
    if (CDisplayable* displayable = image->GetDisplayable())
        displayable->SetColor(sf::Color(byte(c[0]), byte(c[1]), byte(c[2]), byte(c[3])));
}

CTextArea* CardText(CWindow* card, const char* name, float x, float y, float w, float h, float size)
{
    CTextArea* text = card->CreateTextArea(name);
    text->SetPosition(x, y, w, h, GU_PIXELS);
    text->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), size, GU_PIXELS);
    return text;
}

CWindow* MakeBestiaryCard()
{
    CRoot* root = CRoot::GetSingleton();
    // Made under the root, not the panel, so that removing the grid's cells does not take it
    // along. UpdateBestiaryTooltip finds it again by this name.
    CWindow* card = root->CreateWindow(kBestiaryCard, true, MenuLook::kHintLayer);
    card->SetPosition(0, 0, 600, 450, GU_PIXELS);
    card->mScrollOffset = sf::Vector2f(80.0f, 20.0f);
    card->SetBackgroundImage("data/GUI/transparent-black.png");
    CAnimatedImage* img = card->CreateAnimatedImage("img");
    img->SetPosition(20, 20, 80, 80, GU_PIXELS);
    // The columns keep a 20 pixel margin in the 600 by 450 card: the stats span 20 to 170, the
    // description 190 to 580, and both end at 430.
    CardText(card, "name", 120, 20, 460, 80, 24)->SetCenter(true);
    CardText(card, "stats", 20, 120, 150, 310, 12);
    CardText(card, "description", 190, 120, 390, 310, 12);
    card->SetVisible(false, true);
    root->UnregisterObject(card);
    root->UnregisterObject(img);
    return card;
}

// Checks the type tag before the static_cast, so T and type must agree. A null parent gives null,
// which lets lookups be nested without a test between them.
template <typename T>
T* Child(CGUIObject* parent, const char* name, guiType type)
{
    CGUIObject* found = parent ? parent->FindObject(name) : nullptr;
    return found && found->GetType() == type ? static_cast<T*>(found) : nullptr;
}

}  // namespace

void CMenuScreens::InitBestiaryScreen()
{
    if (!mBestiaryScreen)
        mBestiaryScreen = MenuLook::MakeScrollingScreen(this, "bestiary");
}

void CMenuScreens::UpdateBestiaryScreen()
{
    InitBestiaryScreen();
    CScrollPanel* panel = MenuLook::FindScrollPanel(mBestiaryScreen, "bestiary-panel");
    if (!panel)
        return;
    // The shared card is held only as the avatars' hint, so it has to be fetched before the cells
    // are removed. The first cell is enough, as they all get the same card. It is null on the
    // first show.
    CGUIObject* avatar = Child<CGUIObject>(Child<CGUIObject>(panel, "beast0", GT_IMAGE_BOX), "avatar",
                                           GT_ANIMATED_IMAGE);
    CGUIObject* card = avatar ? avatar->GetHint() : nullptr;
    for (unsigned k = 0;; ++k) {
        CGUIObject* cell = panel->FindObject("beast" + std::to_string(k));
        if (!cell)
            break;
        cell->Remove();
    }
    const unsigned columns = MenuLook::GridColumns(panel, kBeastPitch);
    const std::set<std::string>& met = CBestiary::GetSingleton()->GetEntries();
    // Made only when there is something to hover over and no card was carried over from the last
    // grid.
    if (!met.empty() && !card)
        card = MakeBestiaryCard();

    unsigned k = 0;
    for (const std::string& file : met) {
        CEnemyTemplate* monster = EnemyTemplate(file);
        if (!monster) {
            // A bestiary file may name any template, or one that no longer loads.
            fprintf(stderr, "Bestiary: %s is not a monster template; it is left out\n", file.c_str());
            continue;
        }
        CImageBox* cell = panel->CreateImageBox("beast" + std::to_string(k));
        // Fills row by row: with 5 columns, k = 7 lands in column 2 of row 1, at 180, 90. The
        // column count is a divisor here and must not be zero.
        cell->SetPosition(static_cast<float>(k % columns) * kBeastPitch, static_cast<float>(k / columns) * kBeastPitch,
                          kBeastSide, kBeastSide, GU_PIXELS);
        cell->AddImageToSequence("data/GUI/bestiary/background.png");
        cell->SetSequenceState(0);
        CAnimatedImage* image = cell->CreateAnimatedImage("avatar");
        // In percent of the cell, so the avatar is 64 pixels wide with a border of 8.
        image->SetPosition(10, 10, 80, 80);
        ShowMonster(image, monster);
        const std::string& name = monster->GetFilename();
        // Every avatar shares one handler; the file name passed along tells it which monster to
        // show.
        image->SetCallback(ME_FOCUS_GAINED, fastdelegate::MakeDelegate(this, &CMenuScreens::UpdateBestiaryTooltip),
                           std::wstring(name.begin(), name.end()));
        image->SetHint(card);
        // Counts only the cells made. A skipped file thus leaves no hole in the grid and no gap in
        // the names, at which the removal loop would stop early.
        ++k;
    }
}

void CMenuScreens::UpdateBestiaryTooltip(const std::wstring& templateFileName)
{
    CWindow* card = Child<CWindow>(CRoot::GetSingleton(), kBestiaryCard, GT_WINDOW);
    if (!card)
        return;
    std::string file;
    // Undoes the widening done for the callback. Where char is signed, the byte 0xE9 was widened
    // to a negative value, and the mask brings back 0xE9.
    for (wchar_t c : templateFileName)
        file += static_cast<char>(c & 0xff);
    CEnemyTemplate* monster = EnemyTemplate(file);
    if (!monster)
        return;
    CLocalizator* locale = CLocalizator::GetSingleton();
    // Each part of the card is looked up on its own, so a missing one does not keep the others
    // from being filled.
    if (CAnimatedImage* img = Child<CAnimatedImage>(card, "img", GT_ANIMATED_IMAGE))
        ShowMonster(img, monster);
    if (CTextArea* name = Child<CTextArea>(card, "name", GT_TEXT_AREA))
        name->SetText(locale->Localize(monster->GetBestiaryName()));
    if (CTextArea* description = Child<CTextArea>(card, "description", GT_TEXT_AREA))
        description->SetText(locale->Localize(monster->GetBestiaryDesc()));
    if (CTextArea* stats = Child<CTextArea>(card, "stats", GT_TEXT_AREA))
        stats->SetText(monster->GetStatsWString());
}

}  // namespace GUI

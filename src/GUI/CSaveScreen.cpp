/*
 * Builds the rows of the save and load window once and refills them for each listing. UpdateSlots
 * sets the mode and looks for save files, UpdateSlot fills one row and wires its button to suit
 * the mode, and SlotPressed ends either path by saving or loading. The row paths and the mode flag
 * link a listing to the clicks that follow, so a change of mode has to go through UpdateSlots.
 * Rows are packed from the top, so a row index is not the number in a file name.
 */
#include "GUI/CSaveScreen.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CScreens.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "GUI/MenuLook.h"
#include "Logic/CLogic.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/StringUtils.h"

namespace GUI {

namespace {

const char* const kSelectedButton = "data/GUI/alt/btn-up.png";
const char* const kEmptySlotImage = "data/GUI/empty-save-slot.png";

// Rows find their parts again by this name: row 2 is "save-slot2", its parts "save-slot2-button"
// and "save-slot2-thumb". The constructor and the lookups must build the names alike.
std::string SlotName(int index)
{
    return "save-slot" + std::to_string(index);
}

void SetStandardImages(CButton* button)
{
    button->SetImage(MenuLook::kButtonUp, MenuLook::kButtonHover, MenuLook::kButtonDown);
}

CButton* MakeButton(CGUIObject* parent, const std::string& name, float fontSize)
{
    CButton* button = parent->CreateButton(name);
    SetStandardImages(button);
    button->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_MENU), fontSize, GU_PERCENT);
    button->SetCenter(true);
    return button;
}

}  // namespace

CSaveScreen::CSaveScreen(CScreens* owner)
    : mWindow(MenuLook::MakeMenuWindow("save-screen", MenuLook::kOptionsBackground)),
      mLoadButton(nullptr),
      mStatus(nullptr),
      mSaveMode(false)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    mLoadButton = MakeButton(mWindow, "load-button", 38);
    mLoadButton->SetText(locale->GetText("MENU_LOAD"));
    mLoadButton->SetPosition(66, 71, 29, 6);
    // Shares its handler with the row buttons. Its path is emptied by UpdateSlots and set by
    // SelectSlot.
    mLoadButton->mOnClickString = fastdelegate::MakeDelegate(this, &CSaveScreen::SlotPressed);

    for (int k = 0; k < SLOTS; ++k) {
        CWindow* slot = mWindow->CreateWindow(SlotName(k));
        // Tops run 10, 22, 34, 46, 58; with a height of 9 the last row ends at 67, above the load
        // button and the status line at 71.
        slot->SetPosition(14, 10.0f + 12.0f * static_cast<float>(k), 86, 9);
        slot->SetVisible(false, true);
        // Pushed in index order, since UpdateSlot and UpdateSlots index this vector by row.
        mSlots.push_back(slot);
        slot->CreateImageBox(SlotName(k) + "-thumb")->SetPosition(0, 0, 12, 100);
        MakeButton(slot, SlotName(k) + "-button", 25)->SetPosition(12, 0, 88, 100);
    }

    CButton* exit = MakeButton(mWindow, "save-screen-exit", 38);
    exit->SetText(locale->GetText("OPT_CANCEL"));
    exit->SetPosition(35, 80, 30, 6);
    // The delegate holds the owner by plain pointer, so the owner must live as long as this button
    // can be clicked.
    exit->mOnClick = fastdelegate::MakeDelegate(owner, &CScreens::ShowPrevious);

    mStatus = mWindow->CreateTextArea("save-screen-status");
    mStatus->SetFont(locale->GetFont(LFT_DIALOG), 18, GU_PIXELS);
    mStatus->SetColor(sf::Color(230, 90, 70));
    mStatus->SetText(locale->GetText("MSG_GAME_NOT_SAVED"));
    // Ends at 64, just left of the load button, which starts at 66 in the same line.
    mStatus->SetPosition(14, 71, 50, 6);
    mStatus->SetVisible(false, true);
}

void CSaveScreen::SetVisible(bool visible)
{
    // Reaches the children too, so showing the window also shows rows and a load button that a
    // listing had hidden. Call UpdateSlots after this, not before; the status line alone is hidden
    // again here.
    mWindow->SetVisible(visible, true);
    if (visible)
        mStatus->SetVisible(false, true);
}

void CSaveScreen::ShowFailure(bool failed)
{
    mStatus->SetVisible(failed, true);
}

// Null when no object has the name or it is not a button; the type is checked before the cast, and
// callers skip a null.
CButton* CSaveScreen::SlotButton(int index) const
{
    CGUIObject* found = mWindow->FindObject(SlotName(index) + "-button");
    return found && found->GetType() == GT_BUTTON ? static_cast<CButton*>(found) : nullptr;
}

void CSaveScreen::UpdateSlots(bool saveMode)
{
    // Set before any row is filled, because UpdateSlot reads it to choose the callbacks.
    mSaveMode = saveMode;
    ShowFailure(false);
    mLoadButton->SetVisible(!saveMode, true);
    // Drops the path chosen in an earlier listing, which may no longer match any row.
    mLoadButton->mClickString.clear();

    CLogic* logic = CLogic::GetSingleton();
    CLocalizator* locale = CLocalizator::GetSingleton();
    const std::string& userDir = CGameOptions::GetSingleton()->mUserDir;
    int next = 0;
    if (!saveMode && logic->CanLoadGame(userDir + "/game.save"))
        UpdateSlot(next++, locale->GetText("MENU_AUTOSAVE"), userDir + "/game.save", userDir + "/game.jpg");
    // Row and file number drift apart in load mode: with an autosave, game1 and game3 present,
    // they take rows 0, 1 and 2, and rows 3 and 4 are hidden. In save mode each file gets a row,
    // empty or not, so k and the row agree.
    for (int k = 0; k < 4; ++k) {
        const std::string stem = userDir + "/game" + std::to_string(k);
        if (logic->CanLoadGame(stem + ".save"))
            UpdateSlot(next++, logic->GetGameInfo(stem + ".save"), stem + ".save", stem + ".jpg");
        else if (saveMode)
            UpdateSlot(next++, locale->GetText("MENU_EMPTY_SAVE_SLOT"), stem + ".save", kEmptySlotImage);
    }
    // One autosave and four numbered saves at most, so next never passes SLOTS.
    for (int k = next; k < SLOTS; ++k)
        mSlots[static_cast<size_t>(k)]->SetVisible(false, true);
}

void CSaveScreen::UpdateSlot(int index, const std::wstring& label, const std::string& savePath,
                             const std::string& thumbnailPath)
{
    // Guards the fixed array of paths and the vector of rows below.
    if (index < 0 || index >= SLOTS)
        return;
    mSlotPaths[index] = StringUtils::ConvertToWString(savePath);
    if (CButton* button = SlotButton(index)) {
        button->SetText(label);
        // Takes off the mark SelectSlot may have left on this row.
        SetStandardImages(button);
        // The same buttons serve both modes, so each branch also undoes what the other one set.
        // Saving takes a single click; loading takes a double click, or a press that selects the
        // row and then the load button.
        if (mSaveMode) {
            button->SetCallback(ME_DOUBLE_CLICK, CGUIObject::WStringCallback(), std::wstring());
            button->SetCallback(ME_LEFT_PRESSED, CGUIObject::UIntCallback(), 0u);
            button->mOnClickString = fastdelegate::MakeDelegate(this, &CSaveScreen::SlotPressed);
            button->mClickString = mSlotPaths[index];
        } else {
            button->mOnClickString.clear();
            button->SetCallback(ME_DOUBLE_CLICK, fastdelegate::MakeDelegate(this, &CSaveScreen::SlotPressed),
                                mSlotPaths[index]);
            button->SetCallback(ME_LEFT_PRESSED, fastdelegate::MakeDelegate(this, &CSaveScreen::SelectSlot),
                                static_cast<unsigned int>(index));
        }
    }
    if (CGUIObject* found = mWindow->FindObject(SlotName(index) + "-thumb")) {
        // The cast is unchecked: it relies on the constructor giving the "-thumb" name to image
        // boxes alone.
        CImageBox* thumb = static_cast<CImageBox*>(found);
        thumb->ReleaseImages();
        // A save without its picture shows none, not the picture of the save listed here before.
        for (CHudSprite* sprite : {thumb->GetImageSprite(), thumb->GetBlendSprite()})
            if (sprite)
                sprite->GetSFSprite()->SetImage(nullptr);
        // A thumbnail written since it was last shown is read again.
        System::Resource::CResourceManager::GetSingleton()->DropResource(thumbnailPath);
        thumb->AddImageToSequence(thumbnailPath);
    }
    mSlots[static_cast<size_t>(index)]->SetVisible(true, true);
}

void CSaveScreen::SelectSlot(unsigned int index)
{
    // Visits each row, so the previous choice loses its mark without being remembered. An index
    // outside the rows, such as 7, unmarks them all and leaves the load button's path as it was.
    for (int k = 0; k < SLOTS; ++k) {
        if (CButton* button = SlotButton(k))
            button->SetImage(static_cast<unsigned int>(k) == index ? kSelectedButton : MenuLook::kButtonUp,
                             MenuLook::kButtonHover, MenuLook::kButtonDown);
    }
    if (index < static_cast<unsigned int>(SLOTS))
        mLoadButton->mClickString = mSlotPaths[index];
}

void CSaveScreen::SlotPressed(const std::wstring& path)
{
    CLogic* logic = CLogic::GetSingleton();
    // Undoes the widening done in UpdateSlot; the path travels as a wide string because the button
    // callbacks carry one.
    const std::string file = StringUtils::ConvertToString(path);
    if (!mSaveMode) {
        logic->LoadGame(file);
        return;
    }
    // A save that could not be written leaves the screen up saying so; the
    // previous save of the slot is still whole.
    if (!logic->SaveGame(file, true, true)) {
        ShowFailure(true);
        return;
    }
    // Reached only after a successful save; loading and a failed save have returned above.
    logic->ReturnToGame();
    // The locale text is data, never a format.
    CMessageSystem::GetSingleton()->AddMessage(CLocalizator::GetSingleton()->GetText("MSG_GAME_SAVED").c_str());
}

}  // namespace GUI

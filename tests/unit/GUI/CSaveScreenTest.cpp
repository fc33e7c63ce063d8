// The save and load screen: the four player slots in save mode, the saves that
// exist packed from the top in load mode (the autosave first), the selection
// that the load button loads, and a save that fails keeping the screen up.
#include "../Support/Display.h"
#include "GUI/CSaveScreen.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CMenuScreens.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"
#include "Utils/FileUtils.h"
#include "WidgetTestSupport.h"

#include <string>
#include <vector>

namespace {

using GUI::CSaveScreen;

// Checks the save screen against real files in a scratch directory that takes the place of the
// user directory. A test writes small save files, calls Update to list them in save or load mode,
// and then reads the captions, thumbnails, visibility and click strings of the slot windows. The
// options and the logic are singletons shared with other tests, so the user directory is put back
// in TearDown and a test that changes the logic's state resets it itself.
class CSaveScreenTest : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mSavedUserDir = CGameOptions::GetSingleton()->mUserDir;
        // Redirected before the menus are made and before anything is listed, so the user's own
        // saves are neither shown nor overwritten.
        CGameOptions::GetSingleton()->mUserDir = mUser.Path().string();
        // The menus' making draws their captions.
        QM_NEEDS_DISPLAY();
        Quietly([&] {
            mLogic = CLogic::GetSingleton();
            mLogic->GetMenuScreens()->InitAll();
        });
        mScreen = mLogic->GetMenuScreens()->GetSaveScreen();
    }
    void TearDown() override
    {
        // The options outlive the fixture and would otherwise go on pointing at this test's
        // scratch directory.
        CGameOptions::GetSingleton()->mUserDir = mSavedUserDir;
        WidgetTest::TearDown();
    }

    // A negative slot writes the autosave, game.save. The file is nothing but a header line with a
    // 14-digit time stamp, which is enough for the listing: 20251224180000 is shown as 2025.12.24
    // 18:00:00.
    void Save(int slot, const std::string& stamp) const
    {
        mUser.Write(slot < 0 ? "game.save" : "game" + std::to_string(slot) + ".save", "#" + stamp + "\n");
    }
    GUI::CGUIObject* Find(const std::string& name) const { return mScreen->GetWindow()->FindObject(name); }
    // Here k counts the windows on the screen and not the save files: in load mode window 1 can
    // hold save 3.
    GUI::CButton* SlotButton(int k) const
    {
        return static_cast<GUI::CButton*>(Find("save-slot" + std::to_string(k) + "-button"));
    }
    // Goes through all the windows the screen has, in order, so the result also shows gaps. Load
    // mode needs five of them, for the autosave and four player saves.
    std::vector<int> VisibleSlots() const
    {
        std::vector<int> shown;
        for (int k = 0; k < CSaveScreen::SLOTS; ++k)
            if (Find("save-slot" + std::to_string(k))->GetVisible())
                shown.push_back(k);
        return shown;
    }
    GUI::CImageBox* Thumb(int k) const
    {
        return static_cast<GUI::CImageBox*>(Find("save-slot" + std::to_string(k) + "-thumb"));
    }
    // Gives the last image name set on the box, or an empty string if there is none. It is the
    // name asked for, whether or not such a file exists; Drawn on the sprite tells whether a
    // picture shows.
    std::string Thumbnail(int k) const
    {
        const auto* box = static_cast<GUI::CImageBox*>(Find("save-slot" + std::to_string(k) + "-thumb"));
        return box->GetImages().empty() ? std::string() : box->GetImages().back();
    }
    // The flag picks the mode, true for saving and false for loading. The listing is made from the
    // files present at the call, so tests change the files first and call this after.
    void Update(bool save)
    {
        mScreen->SetVisible(true);
        Quietly([&] { mScreen->UpdateSlots(save); });
    }
    // Expected captions come from the same lookup as the screen's, so the tests hold in any
    // language.
    static std::wstring Text(const char* key) { return CLocalizator::GetSingleton()->GetText(key); }

    ScratchDir mUser;
    std::string mSavedUserDir;
    CLogic* mLogic = nullptr;
    CSaveScreen* mScreen = nullptr;
};

TEST_F(CSaveScreenTest, SaveModeListsTheFourPlayerSlotsWhateverExists)
{
    // The autosave exists but must not be listed, as the player cannot save into it.
    Save(-1, "20260102030405");
    Save(2, "20251224180000");
    Update(true);
    EXPECT_EQ(VisibleSlots(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(Find("load-button")->GetVisible());
    EXPECT_FALSE(Find("save-screen-status")->GetVisible());
    // In save mode window k is always slot k. Slot 2 is shown with its stamp and its own picture's
    // name though no game2.jpg was written; the empty slots still carry the path they would be
    // saved to.
    const struct
    {
        int window;
        std::wstring label;
        std::string thumbnail, path;
    } cases[] = {
        {0, Text("MENU_EMPTY_SAVE_SLOT"), "data/GUI/empty-save-slot.png", mUser / "game0.save"},
        {2, L"2025.12.24 18:00:00\n", mUser / "game2.jpg", mUser / "game2.save"},
        {3, Text("MENU_EMPTY_SAVE_SLOT"), "data/GUI/empty-save-slot.png", mUser / "game3.save"},
    };
    for (const auto& c : cases) {
        GUI::CButton* button = SlotButton(c.window);
        EXPECT_EQ(button->GetText(), c.label) << c.window;
        EXPECT_EQ(Thumbnail(c.window), c.thumbnail) << c.window;
        // The path is widened one character at a time, which is a true conversion only for plain
        // ASCII paths.
        EXPECT_EQ(button->mClickString, std::wstring(c.path.begin(), c.path.end())) << c.window;
        EXPECT_FALSE(button->mOnClickString.empty());
    }
}

TEST_F(CSaveScreenTest, LoadModePacksTheSavesThatExistAndLoadsTheSelectedOne)
{
    // The saves that exist fill the windows from the top without gaps: saves 1 and 3 take windows
    // 0 and 1, and an autosave moves the player saves down by one.
    const struct
    {
        bool autosave;
        std::vector<int> saves;
        std::vector<int> windows;
        std::wstring first;
    } cases[] = {
        {false, {}, {}, L""},
        {true, {}, {0}, Text("MENU_AUTOSAVE")},
        {false, {1, 3}, {0, 1}, L"2026.01.01 00:00:01\n"},
        {true, {0, 1, 2, 3}, {0, 1, 2, 3, 4}, Text("MENU_AUTOSAVE")},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty directory, or the saves of the case before would be
        // listed too.
        std::filesystem::remove_all(mUser.Path());
        std::filesystem::create_directories(mUser.Path());
        if (c.autosave)
            Save(-1, "20260101000000");
        // The slot number becomes the last digit of the seconds, so a caption tells which save a
        // window holds: save 1 reads 00:00:01.
        for (int slot : c.saves)
            Save(slot, "2026010100000" + std::to_string(slot));
        Update(false);
        EXPECT_EQ(VisibleSlots(), c.windows);
        EXPECT_TRUE(Find("load-button")->GetVisible());
        // A new listing starts with nothing selected, so the load button has no path to load.
        EXPECT_TRUE(static_cast<GUI::CButton*>(Find("load-button"))->mClickString.empty());
        if (!c.windows.empty()) {
            EXPECT_EQ(SlotButton(0)->GetText(), c.first);
            // A click only selects: the load is the double click or the load button.
            EXPECT_TRUE(SlotButton(0)->mOnClickString.empty());
        }
    }
    // Saves 1 and 3 alone: the second window is save 3, by selection and by double click.
    std::filesystem::remove(mUser / "game.save");
    // The last case left all five saves. Without the autosave, 0 and 2, what remains is 1 and 3.
    std::filesystem::remove(mUser / "game0.save");
    std::filesystem::remove(mUser / "game2.save");
    Update(false);
    // Takes the window and not the save number: window 1 now holds save 3, whose path moves to the
    // load button.
    mScreen->SelectSlot(1);
    const std::string three = mUser / "game3.save";
    EXPECT_EQ(static_cast<GUI::CButton*>(Find("load-button"))->mClickString, std::wstring(three.begin(), three.end()));
    EXPECT_EQ(Thumbnail(1), mUser / "game3.jpg");
    for (int k : {0, 1})
        EXPECT_EQ(Shown(SlotButton(k)->GetSprite()), Image(k == 1 ? "data/GUI/alt/btn-up.png" : "data/GUI/btn-up.png"));
}

TEST_F(CSaveScreenTest, ASaveWithoutItsPictureShowsNoneAndOneThatCannotBeReadItsPath)
{
    Save(1, "20260101000001");
    Save(2, "20260101000002");
    // A real picture is needed under the name that belongs to save 1; save 2 gets none.
    std::filesystem::copy_file("data/GUI/btn-up.png", mUser / "game1.jpg");
    Update(false);
    Layout();
    ASSERT_EQ(VisibleSlots(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(Drawn(Thumb(0)->GetImageSprite()));
    EXPECT_FALSE(Drawn(Thumb(1)->GetImageSprite()));

    // Save 1 gone, the first window lists save 2, which has no picture of its own.
    std::filesystem::remove(mUser / "game1.save");
    std::filesystem::create_directory(mUser / "game3.save");  // there, but no file to read
    Update(false);
    Layout();
    ASSERT_EQ(VisibleSlots(), (std::vector<int>{0, 1}));
    for (int k : {0, 1}) {
        EXPECT_FALSE(Drawn(Thumb(k)->GetImageSprite())) << k;
        // The box has a second sprite for blending, which must not keep the earlier picture
        // either.
        EXPECT_FALSE(Drawn(Thumb(k)->GetBlendSprite())) << k;
    }
    EXPECT_EQ(SlotButton(0)->GetText(), L"2026.01.01 00:00:02\n");
    const std::string unreadable = mUser / "game3.save";
    EXPECT_EQ(SlotButton(1)->GetText(), std::wstring(unreadable.begin(), unreadable.end()));
}

TEST_F(CSaveScreenTest, AfterTheLoadScreenASaveSlotOnlySaves)
{
    Save(0, "20260101000000");
    Update(false);
    // Both modes use the same buttons. Load mode leaves the single click empty, so the save
    // listing has to set it again.
    Update(true);
    // The selection highlight is gone and the click saves.
    EXPECT_EQ(Shown(SlotButton(0)->GetSprite()), Image("data/GUI/btn-up.png"));
    EXPECT_FALSE(SlotButton(0)->mOnClickString.empty());
}

TEST_F(CSaveScreenTest, ASaveThatCannotBeWrittenKeepsTheScreenAndSaysSo)
{
    // No map is loaded: nothing can be saved, and the slot keeps what it held.
    Save(1, "20260101000000");
    // A known state, so that leaving the screen after the failed save would show as a change.
    mLogic->SetState(L"pause-menu");
    Update(true);
    const std::string slot = mUser / "game1.save";
    // Called directly with the path that the slot's button carries as its click string.
    Quietly([&] { mScreen->SlotPressed(std::wstring(slot.begin(), slot.end())); });
    EXPECT_TRUE(Find("save-screen-status")->GetVisible());
    EXPECT_EQ(static_cast<GUI::CTextArea*>(Find("save-screen-status"))->GetText(), Text("MSG_GAME_NOT_SAVED"));
    EXPECT_EQ(mLogic->GetState(), L"pause-menu");
    // The old save has to be there unchanged, which rules out opening it for writing before it is
    // known that the game can be saved.
    EXPECT_EQ(FileUtils::ReadFromFile(slot), "#20260101000000\n");
    // A new listing starts without the failure.
    Update(true);
    EXPECT_FALSE(Find("save-screen-status")->GetVisible());
    // The logic is shared, so the state must not stay on the pause menu for later tests.
    mLogic->SetState(L"main-menu");
}

}  // namespace

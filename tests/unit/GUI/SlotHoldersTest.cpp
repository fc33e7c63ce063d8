// The key names under the bars' slots: every name shows whole on one line of
// its box, however wide its letters are.
#include "../Support/Display.h"
#include "GUI/SlotHolders.h"

#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "Rendering/CMultiColorString.h"
#include "WidgetTestSupport.h"

namespace {

class SlotHoldersTest : public WidgetTest
{
};

TEST_F(SlotHoldersTest, AKeyNameShowsWholeOnOneLineOfItsBox)
{
    QM_NEEDS_DISPLAY();
    // The ability bar's geometry: 180 x 60 pixels, a slot 28 % of it.
    GUI::CWindow* bar = mRoot->CreateWindow("bar");
    bar->SetPosition(180, 540, 180, 60, GUI::GU_PIXELS);
    GUI::CTextArea* key = nullptr;
    GUI::CWindow* holder = GUI::CreateSlotHolder(bar, 0, key);
    holder->SetPosition(6, 10, 28, 80);
    ASSERT_NE(key, nullptr);
    // The dialog font of the shipped locales, at the holder's size.
    key->SetFont("data/GUI/verdana.ttf", 15, GUI::GU_PIXELS);
    for (const wchar_t* name : {L"Z", L"Num+", L"RShift", L"WheelDown"}) {
        key->SetText(name);
        for (int pass = 0; pass < 3; ++pass)
            Layout();
        EXPECT_EQ(key->GetLineCount(), 1);
        EXPECT_EQ(key->GetSFString()->GetText(), name);
    }
    // A name that fits keeps the size it was given.
    key->SetText(L"Z");
    for (int pass = 0; pass < 3; ++pass)
        Layout();
    EXPECT_FLOAT_EQ(key->GetSFString()->GetSize(), 15.0f);
}

}  // namespace

// Buttons: the click rule through the GUI root, the callbacks in order, the
// state images, the caption's size and place, and the click sound.
#include "../Support/Display.h"
#include "GUI/CButton.h"

#include "Audio/CAudioManager.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "WidgetTestSupport.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace GUI;

// Drives buttons through the GUI root with mouse events in screen pixels and a clock the tests
// move themselves, then reads the button's state, the recorded callbacks and the drawables. Images
// and captions take their size and place from Layout, so a test changes something, lays out and
// then looks. Events sent through the fixture lie far apart in time; a test that wants a quick
// second press talks to the root directly. The tests that measure captions or count sounds ask for
// a display first.
const char* const kFont = "data/GUI/verdana.ttf";

class CButtonTest : public WidgetTest
{
protected:
    // A button of 200 x 40 pixels at (100, 100) that records its clicks.
    CButton* Button()
    {
        CButton* button = mRoot->CreateButton("button");
        button->SetPosition(100, 100, 200, 40, GU_PIXELS);
        // The three callbacks write to one list, so its order shows the order in which they ran.
        // They capture the fixture, which outlives the button's use in a test. The string is
        // narrowed character by character, which is enough for plain ASCII such as "text".
        button->mOnClick = [this]() { mClicks.push_back("click"); };
        button->mOnClickString = [this](const std::wstring& s) { mClicks.push_back(std::string(s.begin(), s.end())); };
        button->mClickString = L"text";
        button->mOnClickInt = [this](int i) { mClicks.push_back(std::to_string(i)); };
        button->mClickInt = 7;
        Layout();
        return button;
    }
    // Sends one event at the current time and then moves the clock, so the wait lies between this
    // event and the next one.
    void Send(float x, float y, mouseEvent event)
    {
        mRoot->SendMouseEvent(x, y, event);
        mNow += 1.0;  // far apart: no double clicks unless a test wants them
    }

    // One entry for each callback that ran, so a full click adds three.
    std::vector<std::string> mClicks;
};

TEST_F(CButtonTest, PressAndReleaseOnTheButtonClicks)
{
    CButton* button = Button();
    EXPECT_EQ(button->GetLayer(), 28u);
    Send(150, 110, ME_MOVED);
    EXPECT_TRUE(button->GetMouseOver());
    Send(150, 110, ME_LEFT_PRESSED);
    EXPECT_TRUE(button->GetPressed());
    EXPECT_TRUE(mClicks.empty());
    // The release is 10 pixels away from the press in both directions but still on the button: the
    // click asks for the same widget, not the same point.
    Send(160, 120, ME_LEFT_RELEASED);
    EXPECT_EQ(mClicks, (std::vector<std::string>{"click", "text", "7"}));
    EXPECT_FALSE(button->GetPressed());
}

TEST_F(CButtonTest, PressesThatDoNotClick)
{
    CButton* button = Button();
    // Off and back before the release: leaving dropped the press.
    Send(150, 110, ME_LEFT_PRESSED);
    Send(500, 500, ME_MOVED);
    EXPECT_FALSE(button->GetMouseOver());
    Send(150, 110, ME_MOVED);
    Send(150, 110, ME_LEFT_RELEASED);
    // Pressed elsewhere, released on the button.
    Send(500, 500, ME_LEFT_PRESSED);
    Send(150, 110, ME_LEFT_RELEASED);
    // Other buttons.
    Send(150, 110, ME_RIGHT_PRESSED);
    Send(150, 110, ME_RIGHT_RELEASED);
    // One check covers all three sequences, because a click in any of them would have left its
    // entries in the list.
    EXPECT_TRUE(mClicks.empty());
}

TEST_F(CButtonTest, QuickSecondClickClicksToo)
{
    Button();
    // Sent straight to the root, since Send would put a whole unit of time between the events and
    // the second press would no longer be a quick one.
    mRoot->SendMouseEvent(150, 110, ME_LEFT_PRESSED);
    mRoot->SendMouseEvent(150, 110, ME_LEFT_RELEASED);
    mNow += 0.1;
    mRoot->SendMouseEvent(150, 110, ME_LEFT_PRESSED);  // arrives as a double click
    mRoot->SendMouseEvent(150, 110, ME_LEFT_RELEASED);
    // Two clicks with three callbacks each. A button that ignored the double click would stop at
    // three.
    EXPECT_EQ(mClicks.size(), 6u);
}

TEST_F(CButtonTest, OneStateImageAtATime)
{
    CButton* button = Button();
    button->SetImage("data/GUI/btn-up.png", "data/GUI/btn-hover.png", "data/GUI/btn-down.png");
    // Lays out first, because the choice of image takes effect there, and returns the states in
    // the order normal, mouse over, held.
    auto shown = [&]() {
        Layout();
        return std::vector<bool>{Drawn(button->GetSprite()), Drawn(button->GetSpriteOver()),
                                 Drawn(button->GetSpritePressed())};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    Send(150, 110, ME_MOVED);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    Send(150, 110, ME_LEFT_PRESSED);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    ExpectCovers(button->GetSpritePressed(), sf::FloatRect(100, 100, 200, 40));
    Send(150, 110, ME_LEFT_RELEASED);
    // The mouse is still over the button after the release, so the mouse-over image returns and
    // not the normal one.
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    Send(500, 500, ME_MOVED);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));

    // Without a held image the mouse-over image shows while held.
    CButton* plain = mRoot->CreateButton("plain");
    plain->SetPosition(100, 200, 200, 40, GU_PIXELS);
    plain->SetImage("data/GUI/btn-up.png", "data/GUI/btn-hover.png", "");
    // An empty path makes no sprite at all, so users of GetSpritePressed have to expect null.
    EXPECT_EQ(plain->GetSpritePressed(), nullptr);
    Layout();
    Send(150, 210, ME_LEFT_PRESSED);
    Layout();
    EXPECT_TRUE(Drawn(plain->GetSpriteOver()));
    EXPECT_FALSE(Drawn(plain->GetSprite()));

    // Clipped away or hidden: nothing.
    button->SetVisible(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(CButtonTest, CaptionSizeAndPlace)
{
    QM_NEEDS_DISPLAY();
    CButton* button = Button();
    EXPECT_EQ(button->GetText(), L"");
    // There is no caption object until a text is set, so GetCaption must be checked for null on a
    // bare button.
    EXPECT_EQ(button->GetCaption(), nullptr);
    button->SetText(L"Play");
    button->SetFont(kFont, 50, GU_PERCENT);
    EXPECT_EQ(button->GetText(), L"Play");
    EXPECT_EQ(button->GetCaption()->GetZIndex(), 27);
    Layout();
    CMultiColorString* caption = button->GetCaption()->GetSFString();
    // Fifty percent of the button's height of 40 pixels.
    EXPECT_EQ(caption->GetSize(), 20.0f);
    button->SetFont(kFont, 6, GU_PIXELS);  // the units add up
    Layout();
    EXPECT_EQ(caption->GetSize(), 26.0f);

    button->SetPadding(10, 0, 0, 0, GU_PIXELS);
    Layout();
    const Rect<float> rect = caption->GetRect();
    EXPECT_EQ(caption->GetPosition().x, 110.0f);  // from the inner left edge
    // The caption is centred between the edges 100 and 140 and rounded down to a whole pixel: a
    // text 25 high would start at floor(107.5) = 107.
    EXPECT_NEAR(caption->GetPosition().y, std::floor((100 + 140 - (rect.bottom - rect.top)) * 0.5f), 1e-3f);
    button->SetCenter(true);
    Layout();
    // Centring works within the padding, from 110 to 300, so the middle is 205 and not 200. A text
    // 60 wide would start at 175.
    EXPECT_NEAR(caption->GetPosition().x, std::floor((110 + 300 - (rect.right - rect.left)) * 0.5f), 1e-3f);

    button->SetColor(sf::Color::Red);
    EXPECT_EQ(caption->GetColor(), sf::Color::Red);
    button->SetVisible(false);
    Layout();
    EXPECT_FALSE(button->GetCaption()->mVisible);
}

TEST_F(CButtonTest, ACaptionWiderThanTheButtonIsSetSmallerToFit)
{
    QM_NEEDS_DISPLAY();
    CButton* button = Button();
    button->SetPosition(100, 100, 80, 24, GU_PIXELS);
    button->SetPadding(4, 0, 4, 0, GU_PIXELS);
    button->SetCenter(true);
    button->SetFont(kFont, 55, GU_PERCENT);
    CMultiColorString* caption = nullptr;
    const struct
    {
        const wchar_t* text;
        bool fits;  // at the size asked for
    } cases[] = {{L"Keys", true}, {L"Ustaw klawisze", false}, {L"Elektryczno\u015b\u0107 i magia", false}};
    for (const auto& c : cases) {
        button->SetText(c.text);
        Layout();
        caption = button->GetCaption()->GetSFString();
        const Rect<float> rect = caption->GetRect();
        // The inner width is 80 - 4 - 4 = 72 pixels, and the caption may take nine tenths of it,
        // 64.8.
        EXPECT_LE(rect.right - rect.left, 72.0f * 0.9f) << caption->GetSize();
        EXPECT_GE(rect.left, 104.0f);
        // The size asked for is 55 % of 24, or 13.2, which gives 13. A text that fits must keep
        // it, and one that does not must really be smaller, though still above 4.
        if (c.fits)
            EXPECT_EQ(caption->GetSize(), 13.0f);
        else
            EXPECT_LT(caption->GetSize(), 13.0f);
        EXPECT_GT(caption->GetSize(), 4.0f);
    }
    // A wider button gives the size back.
    button->SetPosition(100, 100, 400, 24, GU_PIXELS);
    Layout();
    // The smaller size is worked out again at each layout and does not replace the one asked for,
    // or the wider button could not get 13 back.
    EXPECT_EQ(caption->GetSize(), 13.0f);
}

TEST_F(CButtonTest, EveryLeftPressClicksAudibly)
{
    QM_NEEDS_DISPLAY();
    CButton* button = Button();
    // The sound must not depend on this callback being set. Press and release together add one
    // source, so the release stays silent.
    button->mOnClick = nullptr;
    const Audio::CSoundPlayer& sounds = Audio::CAudioManager::GetSingleton()->mSoundPlayer;
    const size_t before = sounds.GetSources().size();
    Send(150, 110, ME_LEFT_PRESSED);
    Send(150, 110, ME_LEFT_RELEASED);
    EXPECT_EQ(sounds.GetSources().size(), before + 1);
}

TEST_F(CButtonTest, ACallbackMayRemoveItsButton)
{
    CButton* button = Button();
    // The button is taken away while it is still handling the release, so its click code may not
    // use the button after this callback returns.
    button->mOnClick = [button]() { button->Remove(); };
    button->mOnClickString = nullptr;
    button->mOnClickInt = nullptr;
    Send(150, 110, ME_LEFT_PRESSED);
    Send(150, 110, ME_LEFT_RELEASED);
    // Looked up by name, because the pointer may no longer be used after the removal.
    EXPECT_EQ(mRoot->FindObject("button"), nullptr);
}

}  // namespace

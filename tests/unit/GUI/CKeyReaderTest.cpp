// Key readers: a click starts a capture on its release, the next key or mouse
// button becomes the key and tells the owner; Escape cancels and keeps the old
// key; a key without a name is refused and the capture goes on.
#include "../Support/Display.h"
#include "GUI/CKeyReader.h"

#include "CGame.h"
#include "GUI/CButton.h"
#include "Rendering/CHudStaticText.h"
#include "Utils/KeyCodes.h"
#include "WidgetTestSupport.h"

#include <string>

namespace {

using namespace GUI;

// Letters use the codes of their lower-case characters, 119 for w and 97 for a, while the reader
// shows the name in upper case.
const int kCodeW = 119;
const int kCodeA = 97;
const int kNamelessCode = 260;  // the left system key

class CKeyReaderTest : public WidgetTest
{
protected:
    // A reader of 200 x 40 pixels at (100, 100) that counts its owner's calls.
    CKeyReader* Reader()
    {
        CKeyReader* reader = mRoot->CreateKeyReader("key-reader");
        reader->SetPosition(100, 100, 200, 40, GU_PIXELS);
        reader->SetImage("data/GUI/btn-up.png", "data/GUI/btn-hover.png", "data/GUI/btn-down.png");
        reader->mOnKeySet = [this]() { ++mKeySets; };
        Layout();
        return reader;
    }
    // The clock moves on by 1.0 after each event, so presses sent this way do not become double
    // clicks. Tests of quick presses call the root directly and move mNow themselves.
    void Send(float x, float y, mouseEvent event)
    {
        mRoot->SendMouseEvent(x, y, event);
        mNow += 1.0;
    }
    // (150, 110) lies inside the reader, which covers x 100 to 300 and y 100 to 140. A failed
    // ASSERT here leaves only this helper, and the calling test runs on.
    void StartCapture(CKeyReader* reader)
    {
        Send(150, 110, ME_LEFT_PRESSED);
        Send(150, 110, ME_LEFT_RELEASED);
        Layout();
        ASSERT_TRUE(reader->IsCapturing());
    }
    // Sends a press or a release with nothing but the code filled in, then lays out so that the
    // reader's text and picture can be checked.
    void Key(int code, bool pressed = true)
    {
        SKeyEvent key;
        key.Code = code;
        if (pressed)
            mRoot->KeyPressed(key);
        else
            mRoot->KeyReleased(key);
        Layout();
    }

    // Counts calls of mOnKeySet. SetKey does not raise it; only a key taken by a capture does.
    int mKeySets = 0;
};

TEST_F(CKeyReaderTest, TakesTheNextKeyAfterTheClick)
{
    CKeyReader* reader = Reader();
    reader->SetKey(kCodeA);
    EXPECT_EQ(reader->GetText(), L"A");

    Send(150, 110, ME_LEFT_PRESSED);
    EXPECT_FALSE(reader->IsCapturing());  // the capture starts on the release
    Send(150, 110, ME_LEFT_RELEASED);
    EXPECT_TRUE(reader->IsCapturing());
    EXPECT_EQ(reader->GetText(), L"???");
    // During a capture the reader holds no key, so mKey is -1 and the old key A is not to be read
    // from it.
    EXPECT_EQ(reader->mKey, -1);
    EXPECT_EQ(mRoot->GetActiveObject(), reader);

    Key(kCodeW, false);  // releases are not taken
    EXPECT_TRUE(reader->IsCapturing());
    Key(kCodeW);
    EXPECT_FALSE(reader->IsCapturing());
    // The reader gives up being the active object when the capture ends.
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    EXPECT_EQ(reader->GetText(), L"W");
    EXPECT_EQ(reader->mKey, kCodeW);
    EXPECT_EQ(mKeySets, 1);

    Key(kCodeA);  // no capture: keys pass the idle reader by
    EXPECT_EQ(reader->mKey, kCodeW);
    EXPECT_EQ(mKeySets, 1);
}

TEST_F(CKeyReaderTest, MouseButtonsAndTheWheelBecomeTheirSlots)
{
    const struct
    {
        mouseEvent event;
        // Some points are on the reader and some are far from it, and both must give the same
        // result.
        float x, y;  // anywhere: the capturing reader hears every button first
        int code;
        std::wstring name;
    } cases[] = {
        {ME_RIGHT_PRESSED, 600, 500, 322, L"RMB"},     {ME_MIDDLE_PRESSED, 150, 110, 323, L"MMB"},
        {ME_X1_PRESSED, 10, 10, 324, L"XMB1"},         {ME_X2_PRESSED, 600, 10, 325, L"XMB2"},
        {ME_WHEEL_DOWN, 600, 500, 326, L"WheelDown"},   {ME_WHEEL_UP, 150, 110, 327, L"WheelUp"},
        {ME_LEFT_PRESSED, 700, 500, 321, L"LMB"},
    };
    CKeyReader* reader = Reader();
    for (const auto& c : cases) {
        StartCapture(reader);
        // The count runs on over all cases, so each one is compared with its own start.
        const int before = mKeySets;
        Send(c.x, c.y, c.event);
        EXPECT_FALSE(reader->IsCapturing()) << c.code;
        EXPECT_EQ(reader->mKey, c.code);
        EXPECT_EQ(reader->GetText(), c.name);
        EXPECT_EQ(mKeySets, before + 1) << c.code;
        // For the left button this completes the press just taken. For the others it is a release
        // without a press, which must not start a capture before the next case does.
        Send(c.x, c.y, ME_LEFT_RELEASED);
    }
}

TEST_F(CKeyReaderTest, EscapeCancelsAndKeepsTheOldKey)
{
    CKeyReader* reader = Reader();
    reader->SetKey(kCodeW);
    StartCapture(reader);
    Key(KeyCodes::Escape);
    EXPECT_FALSE(reader->IsCapturing());
    EXPECT_EQ(mRoot->GetActiveObject(), nullptr);
    // The old key comes back although mKey was -1 during the capture.
    EXPECT_EQ(reader->mKey, kCodeW);
    EXPECT_EQ(reader->GetText(), L"W");
    // A cancel changes nothing, so the owner is not told.
    EXPECT_EQ(mKeySets, 0);
}

TEST_F(CKeyReaderTest, APressLetGoElsewhereStartsNoCaptureAndTellsNoOne)
{
    CKeyReader* reader = Reader();
    int starts = 0;
    reader->mOnClickString = [&](const std::wstring&) { ++starts; };
    // The press only prepares a click. The release over no widget drops it, so the later release
    // on the reader finds nothing to complete.
    Send(150, 110, ME_LEFT_PRESSED);
    Send(700, 500, ME_LEFT_RELEASED);  // over no widget
    EXPECT_FALSE(reader->IsCapturing());
    EXPECT_EQ(starts, 0);
    Send(150, 110, ME_LEFT_RELEASED);  // a release alone is no click
    EXPECT_FALSE(reader->IsCapturing());
    EXPECT_EQ(starts, 0);
    StartCapture(reader);
    // The same callback does run once a press and its release both land on the reader, so the
    // zeros above are not due to a callback that is never called.
    EXPECT_EQ(starts, 1);
}

TEST_F(CKeyReaderTest, TheConsolesKeysAreNoKeysToBindAndItsTextIsNone)
{
    CKeyReader* reader = Reader();
    reader->SetKey(kCodeA);
    StartCapture(reader);
    // Three presses in one capture: each is passed over without ending it and without becoming the
    // key.
    for (int code : {int(KeyCodes::F11), int(KeyCodes::F5), int(KeyCodes::F8)})
        Key(code);
    EXPECT_TRUE(reader->IsCapturing());
    EXPECT_EQ(reader->mKey, -1);
    CGame* game = CGame::GetSingleton();
    // While the console is open a letter is left to it, but Escape still reaches the capture.
    game->SetConsoleOpen(true);
    Key(kCodeW);  // typed on the console
    EXPECT_TRUE(reader->IsCapturing());
    Key(KeyCodes::Escape);  // still cancels
    EXPECT_FALSE(reader->IsCapturing());
    EXPECT_EQ(reader->mKey, kCodeA);
    // The game is a singleton, so an open console would block the next capture and stay open for
    // later tests.
    game->SetConsoleOpen(false);
    StartCapture(reader);
    Key(KeyCodes::F9);  // not the console's
    EXPECT_EQ(reader->GetText(), L"F9");
    // Two captures, one call: the first was cancelled and only F9 was taken.
    EXPECT_EQ(mKeySets, 1);
}

TEST_F(CKeyReaderTest, AKeyWithoutANameIsRefusedAndTheCaptureGoesOn)
{
    CKeyReader* reader = Reader();
    reader->SetKey(kCodeW);
    StartCapture(reader);
    Key(kNamelessCode);
    EXPECT_TRUE(reader->IsCapturing());
    EXPECT_EQ(mRoot->GetActiveObject(), reader);
    EXPECT_EQ(reader->GetText(), L"???");
    EXPECT_EQ(mKeySets, 0);
    // No new click is needed, since the refused key left the same capture running.
    Key(kCodeA);
    EXPECT_EQ(reader->mKey, kCodeA);
    EXPECT_EQ(mKeySets, 1);
}

TEST_F(CKeyReaderTest, SetKeyWithoutANameHoldsNone)
{
    CKeyReader* reader = Reader();
    for (int code : {kNamelessCode, static_cast<int>(KeyCodes::Escape), -1, 5000}) {
        // A real key is set first, so that the -1 below shows the old key being dropped. A capture
        // differs here: it refuses such a key and waits for another.
        reader->SetKey(kCodeA);
        reader->SetKey(code);
        EXPECT_EQ(reader->mKey, -1) << code;
        EXPECT_EQ(reader->GetText(), L"???") << code;
    }
    EXPECT_EQ(mKeySets, 0);
}

TEST_F(CKeyReaderTest, QuickPressesAreClicksAndThenTheLeftButton)
{
    CKeyReader* reader = Reader();
    CButton* button = mRoot->CreateButton("other");
    button->SetPosition(400, 400, 100, 40, GU_PIXELS);
    Layout();
    // Right after a click elsewhere the press reaches the reader as a double
    // click, and starts a capture like any other.
    Send(450, 420, ME_LEFT_PRESSED);
    // The release and the next press are 0.05 apart, although they are on different widgets.
    mRoot->SendMouseEvent(450, 420, ME_LEFT_RELEASED);
    mNow += 0.05;
    mRoot->SendMouseEvent(150, 110, ME_LEFT_PRESSED);
    mNow += 0.05;
    mRoot->SendMouseEvent(150, 110, ME_LEFT_RELEASED);
    ASSERT_TRUE(reader->IsCapturing());
    // The capturing reader sees the next quick press as it came.
    mNow += 0.05;
    // This press is again 0.05 after a release, yet it is taken as the plain left button, 321, and
    // not passed over as a double click.
    mRoot->SendMouseEvent(150, 110, ME_LEFT_PRESSED);
    EXPECT_EQ(reader->mKey, 321);
    EXPECT_EQ(mKeySets, 1);
}

TEST_F(CKeyReaderTest, AClickOnAnotherWidgetIsTheLeftButtonAndReachesIt)
{
    CKeyReader* reader = Reader();
    CButton* button = mRoot->CreateButton("other");
    button->SetPosition(400, 400, 100, 40, GU_PIXELS);
    int clicks = 0;
    button->mOnClick = [&clicks]() { ++clicks; };
    Layout();
    StartCapture(reader);
    mRoot->SetActiveObject(nullptr);  // a deactivation does not end the capture
    EXPECT_TRUE(reader->IsCapturing());
    mRoot->SetActiveObject(reader);
    // The reader takes the press as its key without keeping it from the button under the pointer,
    // which gets its whole click.
    Send(450, 420, ME_LEFT_PRESSED);
    Send(450, 420, ME_LEFT_RELEASED);
    EXPECT_EQ(reader->mKey, 321);
    EXPECT_EQ(reader->GetText(), L"LMB");
    EXPECT_EQ(clicks, 1);
}

TEST_F(CKeyReaderTest, ShowsTheImageOfItsStateAndPlacesTheName)
{
    // The checks below compare pictures and what is drawn, so this comes before any widget is
    // made.
    QM_NEEDS_DISPLAY();
    CKeyReader* reader = Reader();
    reader->SetFont("data/GUI/verdana.ttf", 50, GU_PERCENT);
    reader->SetCenter(true);
    reader->SetKey(kCodeW);
    Layout();
    EXPECT_EQ(Shown(reader->GetSprite()), Image("data/GUI/btn-up.png"));
    ExpectCovers(reader->GetSprite(), sf::FloatRect(100, 100, 200, 40));
    Send(150, 110, ME_MOVED);
    Layout();
    EXPECT_EQ(Shown(reader->GetSprite()), Image("data/GUI/btn-hover.png"));
    StartCapture(reader);
    // The capture shows the pressed picture even though the mouse button is already up.
    EXPECT_EQ(Shown(reader->GetSprite()), Image("data/GUI/btn-down.png"));
    Key(kCodeA);
    // The pointer has not left (150, 110), so the reader goes back to its hover picture, not to
    // the idle one.
    EXPECT_EQ(Shown(reader->GetSprite()), Image("data/GUI/btn-hover.png"));

    reader->SetVisible(false);
    Layout();
    EXPECT_FALSE(Drawn(reader->GetSprite()));
}

}  // namespace

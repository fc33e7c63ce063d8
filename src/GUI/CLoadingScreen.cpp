/*
 * Keeps one loading picture under the GUI root and switches its visibility. Show builds it through
 * Init if Built finds none, while Hide only acts on a picture that exists. Both go through Built,
 * which refreshes mLoadScreen from the root, so the pointer is not relied on between calls.
 */
#include "GUI/CLoadingScreen.h"

#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CWindow.h"
#include "GUI/MenuLook.h"

namespace GUI {

CWindow* CLoadingScreen::mLoadScreen = nullptr;

namespace {

const char* const kName = "ls-bkg";

struct SRing
{
    const char* name;
    const char* image;
    float speed;  // degrees a second
};

// Opposite signs turn neighbouring rings against each other. At -40 the first needs nine seconds
// for a full turn; the head, at 0, stands still.
const SRing kRings[] = {
    {"p-ring0", "data/GUI/loading-screen-p1.png", -40.0f},
    {"p-ring1", "data/GUI/loading-screen-p2.png", 70.0f},
    {"p-ring2", "data/GUI/loading-screen-p3.png", -80.0f},
    {"p-head", "data/GUI/loading-screen-p4.png", 0.0f},
};

}  // namespace

// Looked up again each time: the root may have taken its children down since.
CWindow* CLoadingScreen::Built()
{
    CGUIObject* found = CRoot::GetSingleton()->FindObject(kName);
    // The type test makes the static_cast valid, and the parent test rejects a window of that name
    // nested deeper.
    mLoadScreen = found && found->GetParent() == CRoot::GetSingleton() && found->GetType() == GT_WINDOW
                      ? static_cast<CWindow*>(found)
                      : nullptr;
    return mLoadScreen;
}

void CLoadingScreen::Init()
{
    if (Built())
        return;
    CWindow* background = CRoot::GetSingleton()->CreateWindow(kName);
    background->SetPosition(0, 0, 100, 100);
    background->SetBackgroundImage(MenuLook::kLoadingBackground);
    // A square half the screen high, whatever the screen's shape.
    CWindow* rings = background->CreateWindow("ls-pgs");
    rings->SetPosition(30, 20, 50, 50, GU_PERCENT, true);
    for (const SRing& ring : kRings) {
        CImageBox* box = rings->CreateImageBox(ring.name);
        box->SetPosition(0, 0, 100, 100);
        box->AddImageToSequence(ring.image);
        box->mRotationSpeed = ring.speed;
    }
    mLoadScreen = background;
}

void CLoadingScreen::Show()
{
    // Leaves mLoadScreen set on both of its paths, so the next line needs no null check.
    Init();
    mLoadScreen->SetVisible(true, true);
}

void CLoadingScreen::Hide()
{
    if (Built())
        mLoadScreen->SetVisible(false, true);
}

}  // namespace GUI

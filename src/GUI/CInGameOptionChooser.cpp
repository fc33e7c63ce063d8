#include "GUI/CInGameOptionChooser.h"

#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "Input/CPlayerController.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Rendering/CCamera.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The ring's own value of pi.
const float kRingPi = 3.1415925f;
// The captions keep this far from their buttons' sides, in percent of the width.
const float kCaptionMargin = 4.0f;
const float kTitleFontGrowth = 2.0f;
const float kTitleWidthInOptions = 8.0f;
const float kTitleRiseInRadii = 1.6f;

// Byte by byte, each byte one character.
// Titles and options are UTF-8, so an item's Polish name shows its letters.
std::wstring Widen(const std::string& text)
{
    return StringUtils::ReinterpretFromUTF8(text);
}

void RemoveButton(GUI::CButton* button)
{
    if (button)
        button->Remove();
}

}  // namespace

std::vector<CInGameOptionChooser*> CInGameOptionChooser::msActiveChoosers;

CInGameOptionChooser::CInGameOptionChooser()
    : mVisible(false),
      mCovered(false),
      mTitleButton(nullptr),
      mRadius(0.0f),
      mColor(sf::Color::Black),
      mFontSize(0.0f),
      mHandler(nullptr),
      mPlayer(nullptr)
{
    fprintf(stderr, "CInGameOptionChooser()\n");
}

CInGameOptionChooser* CInGameOptionChooser::CreateChooser()
{
    CInGameOptionChooser* chooser = new CInGameOptionChooser();
    msActiveChoosers.push_back(chooser);
    return chooser;
}

CInGameOptionChooser::~CInGameOptionChooser()
{
    fprintf(stderr, "~CInGameOptionChooser()\n");
    while (!mOptionButtons.empty()) {
        RemoveButton(mOptionButtons.back());
        mOptionButtons.pop_back();
    }
    RemoveButton(mTitleButton);
    mTitleButton = nullptr;
    ReleaseHandler();
    auto it = std::find(msActiveChoosers.begin(), msActiveChoosers.end(), this);
    if (it != msActiveChoosers.end()) {
        *it = msActiveChoosers.back();
        msActiveChoosers.pop_back();
    }
}

CInGameOptionChooser* CInGameOptionChooser::ForPlayer(CPlayer* player)
{
    CPlayerController* controller = player ? player->GetPlayerController() : nullptr;
    return controller ? dynamic_cast<CInGameOptionChooser*>(controller->GetOptionChooser()) : nullptr;
}

void CInGameOptionChooser::UpdateAll(float step)
{
    // By index: a handler's step may make a chooser.
    for (size_t i = 0; i < msActiveChoosers.size(); ++i)
        msActiveChoosers[i]->Update(step);
}

void CInGameOptionChooser::ForgetButtons()
{
    for (CInGameOptionChooser* chooser : msActiveChoosers) {
        chooser->mOptionButtons.clear();
        chooser->mTitleButton = nullptr;
    }
}

void CInGameOptionChooser::SetOptionImages(const std::string& normal, const std::string& hover)
{
    mImage = normal;
    mImageOver = hover;
    for (GUI::CButton* button : mOptionButtons)
        button->SetImage(normal, hover, std::string());
    if (mTitleButton)
        mTitleButton->SetImage(normal, hover, std::string());
}

void CInGameOptionChooser::SetOptionFont(const std::string& file, float size)
{
    mFont = file;
    mFontSize = size;
    for (GUI::CButton* button : mOptionButtons)
        button->SetFont(file, size, GUI::GU_PIXELS);
    if (mTitleButton)
        mTitleButton->SetFont(file, size + kTitleFontGrowth, GUI::GU_PIXELS);
}

void CInGameOptionChooser::SetOptionColor(sf::Color color)
{
    mColor = color;
    for (GUI::CButton* button : mOptionButtons)
        button->SetColor(color);
    if (mTitleButton)
        mTitleButton->SetColor(color);
}

GUI::CButton* CInGameOptionChooser::MakeButton(const std::string& name, float fontSize)
{
    GUI::CRoot* root = GUI::CRoot::GetSingleton();
    GUI::CButton* button = root->CreateButton(name, true, root->GetLayer());
    button->SetPadding(kCaptionMargin, kCaptionMargin, kCaptionMargin, kCaptionMargin, GUI::GU_PERCENT);
    // A label of several words takes several lines of the small button, at a size one can read.
    button->SetWrap(true);
    button->SetCenter(true);
    button->SetImage(mImage, mImageOver, std::string());
    button->SetFont(mFont, fontSize, GUI::GU_PIXELS);
    button->SetColor(mColor);
    // Not visible before the chooser is: a button of a hidden chooser could still be clicked.
    button->SetVisible(ButtonsShown(), true);
    return button;
}

void CInGameOptionChooser::SetTitle(const std::string& title)
{
    mTitle = title;
    if (!mTitleButton) {
        mTitleButton = MakeButton("goc-title", mFontSize + kTitleFontGrowth);
        mTitleButton->SetCenter(true);
    }
    mTitleButton->SetText(Widen(title));
}

void CInGameOptionChooser::SetOptions(const std::vector<std::string>& options)
{
    mOptions = options;
    for (size_t i = 0; i < options.size(); ++i) {
        if (i == mOptionButtons.size()) {
            GUI::CButton* button = MakeButton("goc-" + std::to_string(i), mFontSize);
            button->mOnClickInt = fastdelegate::MakeDelegate(this, &CInGameOptionChooser::OptionSelectedThroughMouse);
            button->mClickInt = static_cast<int>(i);
            mOptionButtons.push_back(button);
        }
        mOptionButtons[i]->SetText(Widen(options[i]));
    }
    while (mOptionButtons.size() > options.size()) {
        RemoveButton(mOptionButtons.back());
        mOptionButtons.pop_back();
    }
}

void CInGameOptionChooser::SetOption(const char* option)
{
    SetOptions(std::vector<std::string>(1, option ? option : ""));
}

void CInGameOptionChooser::SetOptionHandler(IOptionChooserHandler* handler)
{
    if (handler && handler == mHandler.Get()) {
        // Held already: releasing it first could delete it before it is taken again.
        if (handler->mChooser && handler->mChooser != this)
            handler->mChooser->Hide();
        handler->mChooser = this;
        handler->mPlayer = mPlayer;
        return;
    }
    ReleaseHandler();
    if (!handler)
        return;
    mHandler = handler;
    if (handler->mChooser)
        handler->mChooser->Hide();
    handler->mChooser = this;
    handler->mPlayer = mPlayer;
}

void CInGameOptionChooser::ReleaseHandler()
{
    if (!mHandler)
        return;
    // Held here until the end: the last reference may go with mHandler.
    Memory::RefCntPtr<IOptionChooserHandler> handler = mHandler;
    mHandler = Memory::RefCntPtr<IOptionChooserHandler>();
    if (handler->mChooser)
        handler->mChooser->Hide();
    handler->mChooser = nullptr;
    handler->mPlayer = nullptr;
}

void CInGameOptionChooser::Show()
{
    mVisible = true;
    UpdateButtons();
}

void CInGameOptionChooser::Hide()
{
    mVisible = false;
    UpdateButtons();
}

sf::Vector2f CInGameOptionChooser::PlayerOnScreen() const
{
    const sf::Vector2f percent = CCamera::TileToGui(mPlayer->GetPosition());
    return GUI::CRoot::GetSingleton()->ConvertToGlobalPosition(percent * 0.01f);
}

// A player at the edge of the view would push options off the screen, where no
// click reaches them: the ring stays whole on the screen, as the cast ring does.
// Above it the title needs room of its own, or at the top edge it lies over the
// top option and hides its label.
sf::Vector2f CInGameOptionChooser::KeptOnScreen(sf::Vector2f centre) const
{
    const CGameOptions* options = CGameOptions::GetSingleton();
    const sf::Vector2f screen(static_cast<float>(options->mWidth), static_cast<float>(options->mHeight));
    const sf::Vector2f margin(mRadius + mOptionSize.x / 2.0f, mRadius + mOptionSize.y / 2.0f);
    const float top = std::max(margin.y, kTitleRiseInRadii * mRadius + mOptionSize.y / 2.0f);
    if (screen.x > 2.0f * margin.x)
        centre.x = std::clamp(centre.x, margin.x, screen.x - margin.x);
    if (screen.y > top + margin.y)
        centre.y = std::clamp(centre.y, top, screen.y - margin.y);
    return centre;
}

void CInGameOptionChooser::SetCovered(bool covered)
{
    mCovered = covered;
    UpdateButtons();
}

bool CInGameOptionChooser::ButtonsShown() const
{
    return mVisible && !mCovered && CLogic::Exists() && CLogic::GetSingleton()->GetState() == L"playing";
}

void CInGameOptionChooser::UpdateButtons()
{
    const bool shown = ButtonsShown();
    for (GUI::CButton* button : mOptionButtons)
        button->SetVisible(shown, true);
    if (mTitleButton)
        mTitleButton->SetVisible(shown, true);
    if (!shown || !mPlayer)
        return;
    const sf::Vector2f centre = KeptOnScreen(PlayerOnScreen());
    const float w = mOptionSize.x, h = mOptionSize.y;
    if (mTitleButton) {
        // Above the ring, but whole on the screen like the ring itself.
        const CGameOptions* options = CGameOptions::GetSingleton();
        const float width = kTitleWidthInOptions * w;
        const float x = std::clamp(centre.x - width / 2.0f, 0.0f,
                                   std::max(0.0f, static_cast<float>(options->mWidth) - width));
        const float y = std::clamp(centre.y - kTitleRiseInRadii * mRadius - h / 2.0f, 0.0f,
                                   std::max(0.0f, static_cast<float>(options->mHeight) - h));
        mTitleButton->SetPosition(x, y, width, h, GUI::GU_PIXELS);
    }
    const float count = static_cast<float>(mOptionButtons.size());
    for (size_t i = 0; i < mOptionButtons.size(); ++i) {
        // Option 0 straight above the player, the others clockwise.
        const float angle = 2.0f * kRingPi * static_cast<float>(i) / count;
        mOptionButtons[i]->SetPosition(centre.x + mRadius * std::sin(angle) - w / 2.0f,
                                       centre.y - mRadius * std::cos(angle) - h / 2.0f, w, h, GUI::GU_PIXELS);
    }
}

void CInGameOptionChooser::Update(float step)
{
    // The pause menu only holds the world: the ring waits there, hidden. Any
    // other state out of play (the hero's death, the main menu, the editor)
    // ends what it offered.
    const std::wstring state = CLogic::Exists() ? CLogic::GetSingleton()->GetState() : std::wstring();
    if (state != L"playing" && state != L"pause-menu")
        Hide();
    if (!mVisible)
        return;
    if (mHandler) {
        mHandler->Update(step);
        if (!mVisible)
            return;
    }
    UpdateButtons();
}

void CInGameOptionChooser::OptionSelected(int option)
{
    if (option < 0 || static_cast<size_t>(option) >= mOptionButtons.size())
        return;
    // Held here too, so the handler outlives a pick that replaces it.
    if (Memory::RefCntPtr<IOptionChooserHandler> handler = mHandler) {
        handler->OptionSelected(static_cast<unsigned long>(option));
        ReleaseHandler();
    }
    Hide();
}

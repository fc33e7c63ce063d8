/*
 * Opens a ring of GUI buttons round the cursor and records which one the mouse is over. Initialize
 * creates the buttons; Cast, Focus and Stop switch the state and move the cursor, and the per-step
 * Update then shows or hides the buttons and refreshes the hovered and chosen indexes. The cursor
 * is reached through two static hooks shared by all rings, with the game window as the fallback.
 */
#include "Input/CMouseCaster.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "GUI/CButton.h"
#include "GUI/CRoot.h"
#include "Logic/CLogic.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <cmath>

namespace {

const unsigned int kRingLayer = 28;
const float kCasterPi = 3.1415925f;

// An empty function means the real cursor. As a local static it exists from the first call on,
// whatever the start-up order.
std::function<sf::Vector2i()>& CursorGetter()
{
    static std::function<sf::Vector2i()> get;
    return get;
}

std::function<void(const sf::Vector2i&)>& CursorSetter()
{
    static std::function<void(const sf::Vector2i&)> set;
    return set;
}

}  // namespace

CMouseCaster::CMouseCaster() : mState(STATE_CLOSED), mRadius(0.0f), mChosen(-1), mHovered(-1) {}

void CMouseCaster::SetCursorAccess(std::function<sf::Vector2i()> get, std::function<void(const sf::Vector2i&)> set)
{
    CursorGetter() = get;
    CursorSetter() = set;
}

sf::Vector2i CMouseCaster::CursorPosition()
{
    if (CursorGetter())
        return CursorGetter()();
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    return window ? sf::Mouse::getPosition(*window) : sf::Vector2i();
}

void CMouseCaster::MoveCursor(const sf::Vector2i& position)
{
    if (CursorSetter()) {
        CursorSetter()(position);
        return;
    }
    if (sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow())
        sf::Mouse::setPosition(position, *window);
}

void CMouseCaster::Initialize(std::vector<std::wstring>& texts, float radius)
{
    if (texts.empty())
        return;
    GUI::CRoot* root = GUI::CRoot::GetSingleton();
    for (size_t i = 0; i < texts.size(); ++i) {
        // The index in the name is also the ability key number the input handler presses. Each
        // call of Initialize adds to mButtons, and the colour, font and image setters reach only
        // buttons that exist already.
        GUI::CButton* button = root->CreateButton("mc-" + std::to_string(i), true, kRingLayer);
        button->SetText(texts[i]);
        button->SetPadding(40.0f, 0.0f, 0.0f, 0.0f, GUI::GU_PERCENT);
        mButtons.push_back(button);
    }
    mRadius = radius;
}

void CMouseCaster::SetKeySize(const sf::Vector2<float>& size, GUI::guiUnit unit)
{
    mKeySize[unit] = size;
}

void CMouseCaster::SetKeyColor(sf::Color color)
{
    for (GUI::CButton* button : mButtons)
        button->SetColor(color);
}

void CMouseCaster::SetKeyFont(const std::string& file, float size, GUI::guiUnit unit)
{
    for (GUI::CButton* button : mButtons)
        button->SetFont(file, size, unit);
}

void CMouseCaster::SetKeyImage(const std::string& normal, const std::string& hover)
{
    for (GUI::CButton* button : mButtons)
        button->SetImage(normal, hover, "");
}

void CMouseCaster::SaveCursorPosition()
{
    mSavedCursor = CursorPosition();
}

void CMouseCaster::RestoreCursorPosition()
{
    MoveCursor(mSavedCursor);
}

void CMouseCaster::Cast()
{
    // Saved first, as UpdatePosition may move the cursor.
    SaveCursorPosition();
    UpdatePosition();
    mState = STATE_OPEN;
}

void CMouseCaster::Stop()
{
    // Restored only from the open state: Focus has already put the cursor back, and Update calls
    // Stop in every step outside play, which would otherwise pin the mouse to the saved point.
    if (mState == STATE_OPEN)
        RestoreCursorPosition();
    mChosen = -1;
    mHovered = -1;
    mState = STATE_CLOSED;
}

void CMouseCaster::Focus()
{
    if (mState != STATE_OPEN)
        return;
    RestoreCursorPosition();
    mState = STATE_CHOSEN;
    mChosen = mHovered;
}

sf::Vector2f CMouseCaster::Margin() const
{
    if (mButtons.empty())
        return sf::Vector2f();
    // Half the first button as it was laid out last.
    return sf::Vector2f(mRadius, mRadius) + mButtons.front()->GetGlobalSize() / 2.0f;
}

void CMouseCaster::UpdatePosition()
{
    const sf::Vector2f margin = Margin();
    const CGameOptions* options = CGameOptions::GetSingleton();
    const sf::Vector2i mouse = CursorPosition();
    const float mx = static_cast<float>(mouse.x), my = static_cast<float>(mouse.y);
    // Keeps the whole ring on the screen. A radius of 80 and a 60 by 60 button give a margin of
    // 110, so at a width of 800 a mouse at 30 moves to 110 and one at 780 to 690.
    const float cx = mx < margin.x ? margin.x : std::min(static_cast<float>(options->mWidth) - margin.x, mx);
    const float cy = my < margin.y ? margin.y : std::min(static_cast<float>(options->mHeight) - margin.y, my);
    MoveCursor(sf::Vector2i(static_cast<int>(cx), static_cast<int>(cy)));

    const sf::Vector2f& percent = mKeySize[GUI::GU_PERCENT];
    const sf::Vector2f& pixels = mKeySize[GUI::GU_PIXELS];
    const float n = static_cast<float>(mButtons.size());
    for (size_t i = 0; i < mButtons.size(); ++i) {
        // Button 0 is at the top and the rest follow clockwise: of four, button 1 is on the right.
        // With the centre at (400, 300), radius 80 and a 60 pixel key, its corner lies at (450,
        // 270).
        const float theta = static_cast<float>(i) / n * 2.0f * kCasterPi;
        // Percent values are given in percent: the position of -w / 2 centres the key.
        mButtons[i]->SetPosition(-percent.x / 2.0f, -percent.y / 2.0f, percent.x, percent.y, GUI::GU_PERCENT);
        mButtons[i]->SetPosition(cx + mRadius * std::sin(theta) - pixels.x / 2.0f,
                                 cy - mRadius * std::cos(theta) - pixels.y / 2.0f, pixels.x, pixels.y, GUI::GU_PIXELS);
    }
}

void CMouseCaster::Update()
{
    // Stopping before the visibility is set hides the buttons in the same step in which play ends.
    if (CLogic::GetSingleton()->GetState() != L"playing")
        Stop();
    for (GUI::CButton* button : mButtons)
        button->SetVisible(mState == STATE_OPEN, true);
    if (mState != STATE_OPEN)
        return;
    // The previous index must move over before the reset: a mouse coming to rest on button 2 gives
    // hovered 2 and chosen -1 at first, then 2 and 2.
    mChosen = mHovered;
    mHovered = -1;
    const GUI::CGUIObject* underMouse = GUI::CRoot::GetSingleton()->GetFocusedObject();
    for (size_t i = 0; i < mButtons.size(); ++i) {
        if (mButtons[i] == underMouse)
            mHovered = static_cast<int>(i);
    }
}

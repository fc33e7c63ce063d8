#include "Input/CMouseCaster.h"

#include "CGame.h"
#include "Logic/CLogic.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

CMouseCaster::CMouseCaster()
    : mRadius(0.0f), mState(STATE_CLOSED), mChosen(-1), mHovered(-1), mFontSize(0.0f), mColor(sf::Color::White)
{
}

void CMouseCaster::Initialize(std::vector<std::wstring>& labels, float radius)
{
    if (labels.empty())
        return;
    mLabels = labels;
    mRadius = radius;
}

void CMouseCaster::SetKeyImage(const std::string& normal, const std::string& hover)
{
    mNormalImage = normal;
    mHoverImage = hover;
}

void CMouseCaster::SetKeyFont(const std::string& font, float size, GUI::guiUnit)
{
    mFont = font;
    mFontSize = size;
}

void CMouseCaster::SetKeyColor(sf::Color color)
{
    mColor = color;
}

void CMouseCaster::SetKeySize(const sf::Vector2<float>& size, GUI::guiUnit)
{
    mKeySize = size;
}

void CMouseCaster::Cast()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    mSavedCursor = window ? sf::Mouse::getPosition(*window) : sf::Vector2i();
    mState = STATE_OPEN;
}

void CMouseCaster::Stop()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    if (mState == STATE_OPEN && window)
        sf::Mouse::setPosition(mSavedCursor, *window);
    mChosen = -1;
    mHovered = -1;
    mState = STATE_CLOSED;
}

void CMouseCaster::Update()
{
    if (CLogic::GetSingleton()->GetState() != L"playing")
        Stop();
    if (mState == STATE_OPEN) {
        mChosen = mHovered;
        mHovered = -1;  // no button is under the mouse until the ring has its buttons
    }
}

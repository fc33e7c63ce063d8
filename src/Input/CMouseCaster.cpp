#include "Input/CMouseCaster.h"

CMouseCaster::CMouseCaster() : mRadius(0.0f), mActive(false), mFontSize(0.0f), mColor(sf::Color::White) {}

void CMouseCaster::Initialize(std::vector<std::wstring>& labels, float radius)
{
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

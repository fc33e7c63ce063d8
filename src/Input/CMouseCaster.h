// The mouse-cast ring of a control scheme: one button per ability key around
// the cursor. For now it keeps its settings; the ring's widgets come with the GUI.
#pragma once

#include "GUI/GUITypes.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CMouseCaster
{
public:
    CMouseCaster();

    void Initialize(std::vector<std::wstring>& labels, float radius);
    void SetKeyImage(const std::string& normal, const std::string& hover);
    void SetKeyFont(const std::string& font, float size, GUI::guiUnit unit);
    void SetKeyColor(sf::Color color);
    void SetKeySize(const sf::Vector2<float>& size, GUI::guiUnit unit);

    const std::vector<std::wstring>& GetLabels() const { return mLabels; }
    float GetRadius() const { return mRadius; }
    bool IsActive() const { return mActive; }

private:
    std::vector<std::wstring> mLabels;
    float mRadius;
    bool mActive;
    std::string mNormalImage, mHoverImage, mFont;
    float mFontSize;
    sf::Color mColor;
    sf::Vector2<float> mKeySize;
};

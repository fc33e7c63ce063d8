// The mouse-cast ring of a control scheme: one button per ability key around
// the cursor, owned by its scheme. For now it keeps its settings and its
// open/closed state with the saved cursor; the ring's buttons come with the GUI,
// so nothing is hovered yet.
#pragma once

#include "GUI/GUIUnit.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CMouseCaster
{
public:
    enum EState
    {
        STATE_OPEN = 0,
        STATE_CHOSEN = 1,
        STATE_CLOSED = 2
    };

    CMouseCaster();

    void Initialize(std::vector<std::wstring>& labels, float radius);
    void SetKeyImage(const std::string& normal, const std::string& hover);
    void SetKeyFont(const std::string& font, float size, GUI::guiUnit unit);
    void SetKeyColor(sf::Color color);
    void SetKeySize(const sf::Vector2<float>& size, GUI::guiUnit unit);

    // Opens the ring around the cursor, remembering where the cursor was.
    void Cast();
    void Stop();
    // Stepped by its scheme's frame step.
    void Update();

    const std::vector<std::wstring>& GetLabels() const { return mLabels; }
    float GetRadius() const { return mRadius; }
    bool IsActive() const { return mState == STATE_OPEN; }
    int GetState() const { return mState; }
    // The button under the mouse in this step and in the previous one, -1 none.
    int GetHovered() const { return mHovered; }
    int GetChosen() const { return mChosen; }
    const sf::Vector2i& GetSavedCursor() const { return mSavedCursor; }

private:
    std::vector<std::wstring> mLabels;
    float mRadius;
    int mState;
    int mChosen;
    int mHovered;
    sf::Vector2i mSavedCursor;
    std::string mNormalImage, mHoverImage, mFont;
    float mFontSize;
    sf::Color mColor;
    sf::Vector2<float> mKeySize;
};

// The mouse-cast ring of a control scheme: one GUI button per ability key,
// laid out round the cursor while the player holds the special-attack key;
// the input handler reads which button the mouse is over. Owned by its
// scheme; the buttons belong to the GUI root and outlive the ring.
#pragma once

#include "GUI/GUITypes.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <functional>
#include <string>
#include <vector>

namespace GUI {
class CButton;
}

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
    CMouseCaster(const CMouseCaster&) = delete;
    CMouseCaster& operator=(const CMouseCaster&) = delete;

    // One button per text, named "mc-0", "mc-1"...; nothing for an empty list.
    void Initialize(std::vector<std::wstring>& texts, float radius);
    // For the next layout.
    void SetKeySize(const sf::Vector2<float>& size, GUI::guiUnit unit);
    void SetKeyColor(sf::Color color);
    void SetKeyFont(const std::string& file, float size, GUI::guiUnit unit);
    void SetKeyImage(const std::string& normal, const std::string& hover);

    // Opens the ring round the cursor, remembering where the cursor was.
    void Cast();
    void Stop();
    // Keeps the hovered button as the chosen one.
    void Focus();
    // Stepped by its scheme's frame step.
    void Update();
    void SaveCursorPosition();
    void RestoreCursorPosition();
    void UpdatePosition();

    bool IsActive() const { return mState == STATE_OPEN; }
    int GetState() const { return mState; }
    const std::vector<GUI::CButton*>& GetButtons() const { return mButtons; }
    float GetRadius() const { return mRadius; }
    // The button under the mouse in this step, -1 none.
    int GetHovered() const { return mHovered; }
    // While open: the one of the previous step; after Focus: the chosen one.
    int GetChosen() const { return mChosen; }
    const sf::Vector2i& GetSavedCursor() const { return mSavedCursor; }

    // The system cursor in window pixels; tests replace both to run without a window.
    static void SetCursorAccess(std::function<sf::Vector2i()> get, std::function<void(const sf::Vector2i&)> set);

private:
    static sf::Vector2i CursorPosition();
    static void MoveCursor(const sf::Vector2i& position);
    sf::Vector2f Margin() const;

    int mState;
    std::vector<GUI::CButton*> mButtons;
    sf::Vector2<float> mKeySize[2];
    float mRadius;
    int mChosen;
    int mHovered;
    sf::Vector2i mSavedCursor;
};

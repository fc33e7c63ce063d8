// Small coloured texts that float up over a point of the map and fade within
// about a second: the damage and healing numbers. A singleton made on first
// use, stepped with the logic; it owns the screen texts it shows.
#pragma once

#include "IFrameListener.h"
#include "Utils/CSingleton.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <list>
#include <string>
#include <vector>

class CHudStaticText;

class CMessageSystem : public CSingleton<CMessageSystem>, public IFrameListener
{
public:
    struct MS_Message
    {
        CHudStaticText* mText;  // owned; ended with the message
        float mLife;            // fades below 2, ends below 0.17
        float mRiseSpeed;       // percent of the window's height per second
        float mDecayRate;       // life lost per second
        sf::Vector2f mPosition;  // top left, percent of the window
    };

    CMessageSystem();
    ~CMessageSystem() override;

    // Placed once over the point (map units); it does not follow what moved.
    void AddMessageTo(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* text);
    // printf rules, at most 254 characters; a null or empty format adds nothing.
    void AddMessageTof(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* format, ...);

    // An on-screen message, printf rules; a null or empty format adds nothing.
    // Until the game screens show them, the texts are only kept in order.
    void AddMessagef(const wchar_t* format, ...);
    const std::vector<std::wstring>& GetMessages() const { return mMessages; }

    void FrameStarted(float step) override;
    void ProcessMessages(std::list<MS_Message*>& messages, float step);
    void Clear();

    const std::list<MS_Message*>& GetFloating() const { return mFloating; }

private:
    void Place(MS_Message& message);

    float mDecayBase;
    float mLifeBase;
    float mRiseBase;
    std::list<MS_Message*> mFloating;
    std::vector<std::wstring> mMessages;
};

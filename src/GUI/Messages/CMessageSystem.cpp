#include "GUI/Messages/CMessageSystem.h"
#include "Rendering/MapUnits.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudStaticText.h"
#include "Rendering/CMultiColorString.h"
#include "Utils/WideFormat.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace {
const int kFloatingLayer = 32;
const char* const kFloatingFont = "data/GUI/argor.ttf";
const unsigned kFloatingFontSize = 22;
const float kEndOfLife = 0.17f;
const size_t kKeptMessages = 32;
const float kFadeLife = 2.0f;

sf::Vector2f WindowSize()
{
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    if (window)
        return sf::Vector2f(window->getSize());
    CGameOptions* options = CGameOptions::GetSingleton();
    return sf::Vector2f(static_cast<float>(options->mWidth), static_cast<float>(options->mHeight));
}

// A map point as percent of the view, each axis kept within 0..100. Without a
// window the view starts at the map's origin.
sf::Vector2f MapToViewPercent(const sf::Vector2f& mapPosition)
{
    sf::Vector2f world = mapPosition * kPixelsPerUnit;
    sf::Vector2f pixel = world;
    if (sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow())
        pixel = sf::Vector2f(window->mapCoordsToPixel(world));
    sf::Vector2f size = WindowSize();
    sf::Vector2f percent(size.x > 0 ? pixel.x * 100.0f / size.x : 0.0f, size.y > 0 ? pixel.y * 100.0f / size.y : 0.0f);
    percent.x = std::min(100.0f, std::max(0.0f, percent.x));
    percent.y = std::min(100.0f, std::max(0.0f, percent.y));
    return percent;
}
}  // namespace

CMessageSystem::CMessageSystem() : mDecayBase(2.1f), mLifeBase(3.0f), mRiseBase(4.0f)
{
    fprintf(stderr, "CMessageSystem::CMessageSystem()\n");
    CGame::GetSingleton()->AddFrameListener(this);
}

CMessageSystem::~CMessageSystem()
{
    for (MS_Message* message : mFloating)
        delete message;
}

void CMessageSystem::Place(MS_Message& message)
{
    sf::Vector2f size = WindowSize();
    message.mText->SetPosition(message.mPosition.x * size.x / 100.0f, message.mPosition.y * size.y / 100.0f);
}

void CMessageSystem::AddMessageTo(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* text)
{
    MS_Message* message = new MS_Message();
    message->mText = CDrawableManager::GetSingleton()->CreateHudStaticText(kFloatingLayer);
    CMultiColorString* string = message->mText->GetMultiColorString();
    string->SetText(text);
    message->mText->SetFont(kFloatingFont, kFloatingFontSize);

    sf::Vector2f over = MapToViewPercent(mapPosition);
    // The glyph size nudges the left edge by under one percent, as big texts
    // would otherwise start right of the point.
    float glyphs = string->GetSize();
    sf::Vector2f nudge = MapToViewPercent(sf::Vector2f(glyphs, static_cast<float>(kFloatingFontSize)));
    message->mPosition = sf::Vector2f(over.x - nudge.x / 128.0f, over.y - 5.0f);

    message->mLife = mLifeBase;
    message->mDecayRate = 1.5f * mDecayBase;
    message->mRiseSpeed = 1.5f * mRiseBase;
    string->SetColor(colour);
    Place(*message);
    mFloating.push_back(message);
}

void CMessageSystem::AddMessageTof(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    static wchar_t buffer[256];
    va_list arguments;
    va_start(arguments, format);
    // A longer text is cut to the buffer.
    if (vswprintf(buffer, 255, format, arguments) < 0)
        buffer[254] = L'\0';
    va_end(arguments);
    AddMessageTo(mapPosition, colour, buffer);
}

void CMessageSystem::AddMessagef(const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    va_list arguments;
    va_start(arguments, format);
    mMessages.push_back(StringUtils::VFormatWide(format, arguments));
    va_end(arguments);
    // Only the latest ones would ever be shown.
    if (mMessages.size() > kKeptMessages)
        mMessages.erase(mMessages.begin());
}

void CMessageSystem::FrameStarted(float step)
{
    ProcessMessages(mFloating, step);
}

void CMessageSystem::ProcessMessages(std::list<MS_Message*>& messages, float step)
{
    for (auto it = messages.begin(); it != messages.end();) {
        MS_Message* message = *it;
        if (message->mLife < kEndOfLife) {
            CDrawableManager::GetSingleton()->DestroyDrawable(message->mText);
            delete message;
            it = messages.erase(it);
            continue;
        }
        message->mLife -= step * message->mDecayRate;
        message->mPosition.y -= step * message->mRiseSpeed;
        Place(*message);
        if (message->mLife < kFadeLife) {
            CMultiColorString* string = message->mText->GetMultiColorString();
            sf::Color colour = string->GetColor();
            colour.a = static_cast<sf::Uint8>(static_cast<int>(127.5f * message->mLife));
            string->SetColor(colour);
        }
        ++it;
    }
}

void CMessageSystem::Clear()
{
    fprintf(stderr, "Clearing messages\n");
    for (MS_Message* message : mFloating) {
        CDrawableManager::GetSingleton()->DestroyDrawable(message->mText);
        delete message;
    }
    mFloating.clear();
    mMessages.clear();
}

/*
 * Shows short texts that rise, fade and vanish: notices, notices over the menus, and texts
 * floating above a map position. Each message is a record with a text area of its own and sits in
 * one of four lists. A notice is shown at once when the last one has risen far enough, else it
 * waits hidden in mQueue. FrameStarted drives everything: it releases a waiting notice when there
 * is room, and ProcessMessages ages, lifts, fades and ends the messages of a list. The lists own
 * the records, and End gives up a record and its area together.
 */
#include "GUI/Messages/CMessageSystem.h"

#include "CGame.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CPhysical.h"
#include "Rendering/CCamera.h"
#include "Rendering/CMultiColorString.h"
#include "Utils/WideFormat.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// A lower layer is nearer the front: these two lie behind the menu windows at 28, while 12 lies
// before them.
const unsigned int kNoticeLayer = 31;
const unsigned int kFloatingLayer = 32;
// In front of the menu windows and their widgets, behind their hints.
const unsigned int kOverMenusLayer = 12;
const char* const kFloatingFont = "data/GUI/argor.ttf";
const float kMessageFontSize = 22.0f;
// The alpha is about 21 of 255 at this life, so a text is already faint when it goes.
const float kMessageEndOfLife = 0.17f;
const float kMessageFadeLife = 2.0f;
// Characters a formatted text keeps, as the formatting buffers allow.
const size_t kNoticeChars = 2047;
const size_t kFloatingChars = 254;
// A text that has no font yet has the graphics library's default size.
const float kDefaultCharacterSize = 30.0f;

float MessageCharacterSize(const GUI::CTextArea* area)
{
    const CMultiColorString* string = area->GetSFString();
    return string ? string->GetSize() : kDefaultCharacterSize;
}

std::wstring FormatMessageText(const wchar_t* format, va_list arguments, size_t keep)
{
    // Uses up the argument list; the caller starts and ends it, and must not read from it again in
    // between.
    std::wstring text = StringUtils::VFormatWide(format, arguments);
    if (text.size() > keep)
        text.resize(keep);
    return text;
}

}  // namespace

// The counters are shared by all message systems and make the area names unique; the endings
// "msg", "mmsg" and "qmsg" keep the three kinds apart at equal numbers.
uint32_t CMessageSystem::msNoticeNames = 0;
uint32_t CMessageSystem::msMenuNoticeNames = 0;
uint32_t CMessageSystem::msFloatingNames = 0;

void CMessageSystem::ResetNameCounters()
{
    msNoticeNames = msMenuNoticeNames = msFloatingNames = 0;
}

CMessageSystem::CMessageSystem()
    : mStartX(40.0f),
      mStartY(8.0f),
      mDecayBase(2.1f),
      mLifeBase(3.0f),
      mRiseBase(4.0f),
      mWidth(45.0f),
      mHeight(100.0f),
      mQueueThreshold(0.035f)
{
    fprintf(stderr, "CMessageSystem::CMessageSystem()\n");
    mListening.ListenToFrames(this);
}

// The GUI root deletes the text areas at exit; only the records are ours.
CMessageSystem::~CMessageSystem()
{
    for (MessageList* list : {&mShown, &mQueue, &mFloating, &mOverMenus})
        for (MS_Message* message : *list)
            delete message;
}

void CMessageSystem::Place(MS_Message& message, float x, float y)
{
    message.mTextArea->SetPosition(x, y, 45.0f, 100.0f, GUI::GU_PERCENT, false);
}

bool CMessageSystem::RoomForNext() const
{
    // Only the newest shown notice matters, as it is the lowest. Positions are read as fractions
    // but set in percent: a notice starts at 8 percent, 0.08, and makes room once it is above
    // 0.035.
    return mShown.empty() || mShown.back()->mTextArea->GetPosition(GUI::GU_PERCENT).y < mQueueThreshold;
}

// A notice of the text on its own text area of the layer, timed by its size.
CMessageSystem::MS_Message* CMessageSystem::MakeNotice(const wchar_t* text, const std::string& name, unsigned int layer) const
{
    MS_Message* message = new MS_Message();
    GUI::CTextArea* area = GUI::CRoot::GetSingleton()->CreateTextArea(name, true, layer);
    message->mTextArea = area;
    area->SetText(text ? text : L"");
    // The size term is read before the font: the default size, the same for every notice.
    const float s = MessageCharacterSize(area);
    area->SetFont(CLocalizator::GetSingleton()->GetFont(GUI::LFT_MESSAGE), kMessageFontSize, GUI::GU_PIXELS);
    area->SetPosition(mStartX - s / 2.0f, mStartY, mWidth, mHeight, GUI::GU_PERCENT, false);
    // With s at 30 the life is 3.9, the decay 0.9 and the rise 2.8, so a notice needs about 4.1
    // units of step to fall to 0.17 and climbs some 11.6 percent meanwhile.
    message->mLife = mLifeBase + 0.03f * s;
    message->mDecayRate = mDecayBase - 0.04f * s;
    message->mRiseSpeed = mRiseBase - 0.04f * s;
    return message;
}

void CMessageSystem::AddMessage(const wchar_t* text)
{
    MS_Message* message = MakeNotice(text, std::to_string(msNoticeNames++) + "msg", kNoticeLayer);
    if (RoomForNext()) {
        mShown.push_back(message);
        return;
    }
    // The waiting notice already has its starting place, so it only needs to be made visible
    // later.
    message->mTextArea->SetVisible(false, true);
    mQueue.push_back(message);
}

void CMessageSystem::AddMenuMessage(const wchar_t* text)
{
    // There is no room test and no queue here; the notice is shown at once.
    mOverMenus.push_back(MakeNotice(text, std::to_string(msMenuNoticeNames++) + "mmsg", kOverMenusLayer));
}

void CMessageSystem::AddMessagef(const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::wstring text = FormatMessageText(format, arguments, kNoticeChars);
    va_end(arguments);
    // The finished text is passed on as plain text, so a "%" that came from a value is not read as
    // a conversion.
    AddMessage(text.c_str());
}

void CMessageSystem::AddMessageTo(const CPhysical* object, sf::Color colour, const wchar_t* text)
{
    if (object)
        AddMessageTo(object->GetPosition(), colour, text);
}

void CMessageSystem::AddMessageTo(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* text)
{
    MS_Message* message = new MS_Message();
    GUI::CTextArea* area =
        GUI::CRoot::GetSingleton()->CreateTextArea(std::to_string(msFloatingNames++) + "qmsg", true, kFloatingLayer);
    message->mTextArea = area;
    area->SetText(text ? text : L"");
    area->SetFont(kFloatingFont, kMessageFontSize, GUI::GU_PIXELS);
    // The position is converted once: the text rises from where the object was and does not follow
    // it.
    const sf::Vector2f over = CCamera::TileToGui(mapPosition);
    // The glyph size nudges the left edge by under one percent of the view.
    const sf::Vector2f nudge = CCamera::TileToGui(sf::Vector2f(MessageCharacterSize(area), kMessageFontSize));
    area->SetPosition(over.x - nudge.x / 128.0f, over.y - 5.0f, mWidth, 0.7f * mHeight, GUI::GU_PERCENT, false);
    // With a life of 3, a decay of 3.15 and a rise of 6, a floating text is over after about 0.9
    // units of step, much sooner than a notice.
    message->mLife = mLifeBase;
    message->mDecayRate = 1.5f * mDecayBase;
    message->mRiseSpeed = 1.5f * mRiseBase;
    area->SetColor(colour);
    mFloating.push_back(message);
}

void CMessageSystem::AddMessageTof(const CPhysical* object, sf::Color colour, const wchar_t* format, ...)
{
    // The object is tested before formatting, so no text is built that would have nowhere to go.
    if (!format || !*format || !object)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::wstring text = FormatMessageText(format, arguments, kFloatingChars);
    va_end(arguments);
    AddMessageTo(object, colour, text.c_str());
}

void CMessageSystem::AddMessageTof(const sf::Vector2f& mapPosition, sf::Color colour, const wchar_t* format, ...)
{
    if (!format || !*format)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::wstring text = FormatMessageText(format, arguments, kFloatingChars);
    va_end(arguments);
    AddMessageTo(mapPosition, colour, text.c_str());
}

void CMessageSystem::FrameStarted(float step)
{
    // Must come before the pause test: notices over the menus go on moving and fading while the
    // others stand still.
    ProcessMessages(mOverMenus, step);
    if (CGame::GetSingleton()->ChoosePauseVariant())
        return;
    // One notice leaves the queue per step at most; queued ones neither age nor move.
    if (!mQueue.empty() && RoomForNext()) {
        MS_Message* next = mQueue.front();
        // Taken out of the queue before it joins the shown ones, so that only one list owns the
        // record.
        mQueue.pop_front();
        next->mTextArea->SetVisible(true, true);
        mShown.push_back(next);
    }
    // Runs after the release, so a notice just taken from the queue already ages and rises in this
    // step.
    ProcessMessages(mShown, step);
    ProcessMessages(mFloating, step);
}

void CMessageSystem::ProcessMessages(MessageList& messages, float step)
{
    for (auto it = messages.begin(); it != messages.end();) {
        MS_Message* message = *it;
        // The life the previous step left decides the end.
        if (message->mLife < kMessageEndOfLife) {
            // End deletes the record, so the pointer must not be used afterwards; erase gives the
            // next element, and the increment at the bottom is skipped.
            End(message);
            it = messages.erase(it);
            continue;
        }
        message->mLife -= step * message->mDecayRate;
        const sf::Vector2f& position = message->mTextArea->GetPosition(GUI::GU_PERCENT);
        // Fractions become percent again, and a smaller y is higher up: from 0.08 with a step of
        // 0.1 and a rise of 2.8 the new y is 8 - 0.28 = 7.72.
        Place(*message, position.x * 100.0f, position.y * 100.0f - step * message->mRiseSpeed);
        if (message->mLife < kMessageFadeLife) {
            if (CMultiColorString* string = message->mTextArea->GetSFString()) {
                sf::Color colour = string->GetColor();
                // The factor makes the fade start without a jump: life 2 gives 255, life 1 gives
                // 127. A long step can take the life below zero before the next step ends the
                // message, and without the lower bound the alpha would wrap round to a visible
                // value.
                colour.a = static_cast<sf::Uint8>(std::max(0, static_cast<int>(127.5f * message->mLife)));
                string->SetColor(colour);
            }
        }
        ++it;
    }
}

void CMessageSystem::End(MS_Message* message)
{
    // The area is removed first, while the record still holds the pointer to it.
    message->mTextArea->Remove();
    delete message;
}

void CMessageSystem::EndAll(MessageList& messages)
{
    for (MS_Message* message : messages)
        End(message);
    // The pointers left in the list refer to deleted records until this line.
    messages.clear();
}

void CMessageSystem::Clear()
{
    fprintf(stderr, "Clearing messages\n");
    // Drops waiting and shown messages alike, even during a pause. The name counters run on, so
    // later areas get fresh names.
    EndAll(mShown);
    EndAll(mQueue);
    EndAll(mFloating);
    EndAll(mOverMenus);
}

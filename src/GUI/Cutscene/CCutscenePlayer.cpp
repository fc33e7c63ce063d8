#include "GUI/Cutscene/CCutscenePlayer.h"

#include "Audio/CAudioManager.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/CXml.h"
#include "Utils/KeyCodes.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/Color.hpp>
#include <algorithm>

namespace GUI {

namespace {

const unsigned int kCutsceneLayer = 22;
const float kSubtitleFontSize = 14.0f;
const char* const kSubtitleBackground = "data/cutscene/bg.png";

// "path" and "content" are locale keys or UTF-8 text; a path is then one byte a character.
std::wstring LocalizedCutsceneText(CXml& xml, rapidxml::xml_node<char>* node, const char* attribute)
{
    return CLocalizator::GetSingleton()->Localize(xml.GetString(node, attribute));
}

std::string LocalizedCutscenePath(CXml& xml, rapidxml::xml_node<char>* node)
{
    return StringUtils::ConvertToString(LocalizedCutsceneText(xml, node, "path"));
}

// Every child of that name, in document order.
template <typename Read>
void ForEachActionElement(CXml& xml, const char* name, Read read)
{
    for (rapidxml::xml_node<char>* node = xml.GetChild(xml.GetRootNode(), name); node;
         node = xml.GetSibl(node, name))
        read(node);
}

}  // namespace

CCutscenePlayer::CCutscenePlayer()
    : mClock(0.0f),
      mPlaying(0),
      mSkippedThisStep(false),
      mImageBox(nullptr),
      mTextArea(nullptr),
      mHold(FH_CUTSCENE)
{
    mListening.ListenToFrames(this);
    mListening.ListenToKeys(this);

    // Stretched over the whole window, in front of the menus and the HUD.
    mImageBox = CRoot::GetSingleton()->CreateImageBox("cutscene-image", true, kCutsceneLayer);
    mImageBox->SetPosition(0, 0, 100, 100);
    mImageBox->SetVisible(false, true);

    mTextArea = mImageBox->CreateTextArea("cutscene-text");
    mTextArea->SetPosition(5, 80, 90, 18);
    mTextArea->SetPadding(2, 2, 2, 2);
    mTextArea->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), kSubtitleFontSize, GU_PIXELS);
    mTextArea->SetBackgroundImage(kSubtitleBackground);
    mTextArea->SetColor(sf::Color::White);
    mTextArea->SetVisible(false, true);
}

// Only reached when a test starts afresh: the widgets belong to the GUI tree.
CCutscenePlayer::~CCutscenePlayer()
{
}

void CCutscenePlayer::PlayCutscene(const std::string& path)
{
    CXml xml(path, "root");
    if (IsPlaying())
        StopCutscene();
    // A missing or broken file has been reported by the reader and has no type.
    if (xml.GetString(nullptr, "type") != "cutscene")
        return;
    ReadActions(xml);
    std::sort(mPending.begin(), mPending.end(),
              [](const std::unique_ptr<CCutsceneAction>& a, const std::unique_ptr<CCutsceneAction>& b) {
                  return CCutsceneAction::Compare(a.get(), b.get());
              });
    mPlaying = 1;
    mImageBox->SetVisible(true, true);
    mHold.Take();
}

void CCutscenePlayer::ReadActions(CXml& xml)
{
    // Missing attributes read as 0 or as an empty text.
    ForEachActionElement(xml, "setImage", [&](rapidxml::xml_node<char>* node) {
        // time: when the picture changes; path: the image, a locale key or a file
        mPending.push_back(std::make_unique<CCutsceneImage>(xml.GetFloat(node, "time", 0.0f), LocalizedCutscenePath(xml, node)));
    });
    ForEachActionElement(xml, "setCamera", [&](rapidxml::xml_node<char>* node) {
        // size, positionx, positiony: the view to reach, in percent, at time + duration
        mPending.push_back(std::make_unique<CCutsceneCamera>(
            xml.GetFloat(node, "time", 0.0f), xml.GetFloat(node, "duration", 0.0f),
            xml.GetFloat(node, "positionx", 0.0f), xml.GetFloat(node, "positiony", 0.0f),
            xml.GetFloat(node, "size", 0.0f)));
    });
    ForEachActionElement(xml, "playSound", [&](rapidxml::xml_node<char>* node) {
        // path: a sound the sound descriptions know
        mPending.push_back(std::make_unique<CCutsceneSound>(xml.GetFloat(node, "time", 0.0f), LocalizedCutscenePath(xml, node)));
    });
    ForEachActionElement(xml, "showText", [&](rapidxml::xml_node<char>* node) {
        // content: the subtitle, a locale key or text, shown for duration seconds
        mPending.push_back(std::make_unique<CCutsceneText>(xml.GetFloat(node, "time", 0.0f),
                                                           xml.GetFloat(node, "duration", 0.0f),
                                                           LocalizedCutsceneText(xml, node, "content")));
    });
}

void CCutscenePlayer::StopCutscene()
{
    mPending.clear();
    mRunning.clear();
    mClock = 0.0f;
    mPlaying = 0;
    // The view stays as the last move left it, until the next one.
    mImageBox->ReleaseImages();
    mImageBox->SetVisible(false, true);
    mTextArea->SetText(L"");
    mTextArea->SetVisible(false, true);
    mHold.Release();
}

void CCutscenePlayer::FrameStarted(float step)
{
    mSkippedThisStep = false;
    if (mPlaying != 1)
        return;
    mClock += step;
    StartDueActions();
    AdvanceRunningActions(step);
    if (mPending.empty() && mRunning.empty())
        StopCutscene();
}

void CCutscenePlayer::StartDueActions()
{
    while (!mPending.empty() && mClock > mPending.back()->mTime) {
        Start(*mPending.back());
        mRunning.push_back(std::move(mPending.back()));
        mPending.pop_back();
    }
}

void CCutscenePlayer::Start(CCutsceneAction& action)
{
    switch (action.mType) {
    case CCutsceneAction::CAT_IMAGE:
        ShowImage(static_cast<CCutsceneImage&>(action).mPath);
        break;
    case CCutsceneAction::CAT_SOUND:
        // The sound player skips sounds its descriptions do not name.
        if (System::Resource::CSound* sound = System::Resource::CResourceManager::GetSingleton()->GetSound(
                static_cast<CCutsceneSound&>(action).mPath))
            Audio::CAudioManager::GetSingleton()->mSoundPlayer.Play(sound, sf::Vector2f(0.0f, 0.0f));
        break;
    case CCutsceneAction::CAT_TEXT:
        mTextArea->SetText(static_cast<CCutsceneText&>(action).mContent);
        break;
    case CCutsceneAction::CAT_CAMERA:
        break;
    }
}

void CCutscenePlayer::ShowImage(const std::string& path)
{
    mImageBox->ReleaseImages();
    // The box's sprite keeps its last picture until another loads: an empty or
    // unreadable path must show none.
    if (CHudSprite* sprite = mImageBox->GetImageSprite())
        sprite->GetSFSprite()->SetImage(nullptr);
    if (!path.empty() && System::Resource::CResourceManager::GetSingleton()->GetImage(path))
        mImageBox->AddImageToSequence(path);
}

void CCutscenePlayer::AdvanceRunningActions(float step)
{
    for (size_t i = 0; i < mRunning.size();) {
        CCutsceneAction& action = *mRunning[i];
        if (action.mType == CCutsceneAction::CAT_CAMERA)
            MoveCamera(static_cast<const CCutsceneCamera&>(action), step);
        const bool over = mClock > action.End();
        // A later text that replaced this one stays.
        if (over && action.mType == CCutsceneAction::CAT_TEXT &&
            mTextArea->GetText() == static_cast<const CCutsceneText&>(action).mContent)
            mTextArea->SetText(L"");
        if (over)
            mRunning.erase(mRunning.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

// A straight line to the target: each step covers its share of the time left.
void CCutscenePlayer::MoveCamera(const CCutsceneCamera& move, float step)
{
    const float remaining = move.End() - mClock;
    const float share = remaining > 0.0f ? step / remaining : 1.0f;
    auto toward = [share](float value, float targetPercent) {
        return (100.0f * value * (1.0f - share) + targetPercent * share) / 100.0f;
    };
    mImageBox->mZoom = toward(mImageBox->mZoom, move.mSize);
    mImageBox->mCropX = toward(mImageBox->mCropX, move.mX);
    mImageBox->mCropY = toward(mImageBox->mCropY, move.mY);
}

void CCutscenePlayer::KeyPressed(const SKeyEvent& key)
{
    if (key.Code != KeyCodes::Escape || mPlaying == 0)
        return;
    StopCutscene();
    mSkippedThisStep = true;
}

}  // namespace GUI

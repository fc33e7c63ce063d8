#include "GUI/CHud.h"

#include "CGameOptions.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Input/CPlayerController.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Stats/CStats.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {
enum
{
    kCircle1 = 0,
    kBackground = 1,
    kAvatar0 = 2,
    kCircle2 = 7,
    kCircle3 = 8,
    kHP = 9,
    kMana = 10,
    kManaFlared = 11,
    kXP = 12,
    kForeground = 13,
    kForegroundFlared = 14
};

const float kFlareSeconds = 0.3f;

CImageBox* Ring(CGUIObject* parent, const std::string& name, const std::string& image, float speed)
{
    CImageBox* box = parent->CreateImageBox(name);
    box->SetPosition(0, 0, 100, 100);
    box->AddImageToSequence(image);
    box->mRotationSpeed = speed;
    return box;
}

CProgressBar* Bar(CGUIObject* parent, unsigned int layer, const std::string& name, const std::string& image,
                  float angle0, float angle1, sf::Vector2f anchor)
{
    CProgressBar* bar = parent->CreateProgressBar(name, true, layer);
    bar->SetPosition(0, 0, 100, 100);
    bar->SetProgressImage(image);
    bar->mAngleAt0 = angle0;
    bar->mAngleAt1 = angle1;
    bar->mAnchorAt0 = anchor;
    bar->mAnchorAt1 = anchor;
    return bar;
}

// The key bound to an action, or empty when the scheme binds none.
std::wstring BoundKeyName(unsigned player, const char* action)
{
    System::Input::CBindManager* binds = System::Input::CBindManager::GetActualBindManager(player);
    if (!binds)
        return L"";
    auto bind = binds->GetBinds().find(action);
    if (bind == binds->GetBinds().end())
        return L"";
    return StringUtils::ConvertToWString(KeyStrings::KeyToString(bind->second));
}
}  // namespace

CHud::CHud()
    : mPlayer(0),
      mWindow(nullptr),
      mHealthBar(nullptr),
      mManaBar(nullptr),
      mFlaredManaBar(nullptr),
      mXPBar(nullptr),
      mPortrait(nullptr),
      mForeground(nullptr),
      mSkillPointText(nullptr),
      mFlareTimer(0.0f)
{
}

float CHud::Fraction(float value, float maximum)
{
    if (!(maximum > 0.0f))
        return 0.0f;
    return std::clamp(value / maximum, 0.0f, 1.0f);
}

void CHud::Init(unsigned int player)
{
    mPlayer = player;
    // A reloaded player must not leave its old HUD on screen.
    if (mWindow)
        mWindow->Remove();
    mHealthBar = mManaBar = mFlaredManaBar = mXPBar = nullptr;
    mPortrait = mForeground = nullptr;
    mSkillPointText = nullptr;
    const std::string prefix = "pl" + std::to_string(player) + "-";
    mWindow = CRoot::GetSingleton()->CreateWindow(prefix + "hud");
    UpdatePosition();
    CPlayer* hero = CPlayerManager::Exists() ? CPlayerManager::GetSingleton()->GetPlayerByNumber(player) : nullptr;
    if (!hero)
        return;
    const SHudDesc images = hero->GetHudDesc();
    const auto& img = images.mImages;
    Ring(mWindow, prefix + "hud-circle1", img[kCircle1], 200);
    CImageBox* background = Ring(mWindow, prefix + "hud-bg", img[kBackground], 0);
    // From the portrait on, each picture that must lie over another has a layer
    // of its own, back to front: the portrait, the picture a wounded portrait
    // blends into (one layer in front of it), the rings, the frame and its
    // flared picture, the skill-point key. Order within a layer does not last:
    // a drawable leaving a layer puts that layer's last one in its place, so a
    // window rebuilt after the HUD was made drew the portrait over the rings.
    mPortrait = background->CreateImageBox("avatar", true, background->GetLayer() - 1);
    mPortrait->SetPosition(0, 0, 100, 100);
    for (int i = 0; i < 5; ++i)
        mPortrait->AddImageToSequence(img[kAvatar0 + i]);
    Ring(mWindow, prefix + "hud-circle2", img[kCircle2], -100);
    Ring(mWindow, prefix + "hud-circle3", img[kCircle3], 100);
    const unsigned int rings = mPortrait->GetLayer() - 2;
    mHealthBar = Bar(background, rings, prefix + "hp", img[kHP], 60, 240, {0.55f, 0.45f});
    mManaBar = Bar(background, rings, prefix + "mana", img[kMana], 60, 240, {0.55f, 0.45f});
    mFlaredManaBar = Bar(background, rings, prefix + "mana-flared", img[kManaFlared], 60, 240, {0.55f, 0.45f});
    mXPBar = Bar(background, rings, prefix + "xp", img[kXP], 225, 85, {0.5f, 0.5f});
    mForeground = mHealthBar->CreateImageBox(prefix + "hud-fg");
    mForeground->SetPosition(0, 0, 100, 100);
    mForeground->AddImageToSequence(img[kForeground]);
    mForeground->AddImageToSequence(img[kForegroundFlared]);
    // A text draws a layer in front of its own; the frame's flared picture takes the one in front of the frame.
    mSkillPointText = mHealthBar->CreateTextArea(prefix + "hud-fg-text", true, mForeground->GetLayer() - 2);
    mSkillPointText->SetPosition(0, 0, 100, 30);
    mSkillPointText->SetCenter(true);
    mSkillPointText->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_MESSAGE), 20, GU_PIXELS);
    mSkillPointText->SetColor(sf::Color(0, 255, 0));
    mSkillPointText->SetVisible(false);
}

void CHud::UpdatePosition()
{
    if (!mWindow)
        return;
    const float x = mPlayer == 0 ? 0.0f : static_cast<float>(CGameOptions::GetSingleton()->mWidth - 160);
    mWindow->SetPosition(x, 0, 180, 180, GU_PIXELS);
}

void CHud::Show()
{
    if (!mWindow)
        return;
    UpdatePosition();
    mWindow->SetVisible(true, true);
}

void CHud::Hide()
{
    if (mWindow)
        mWindow->SetVisible(false, true);
}

void CHud::Update(float step)
{
    CPlayer* hero = CPlayerManager::Exists() ? CPlayerManager::GetSingleton()->GetPlayerByNumber(mPlayer) : nullptr;
    if (!hero || !mHealthBar) {
        Hide();
        return;
    }
    float opacity = 1.0f;
    if (mFlareTimer > 0.0f) {
        mFlareTimer -= step;
        opacity = std::min(1.0f, std::fabs(mFlareTimer - 0.15f) / 0.15f);
    }
    const CStats* stats = hero->GetStats();
    const float maxHP = stats->GetCurrAspects()[aMaxHP];
    const float maxMana = stats->GetCurrAspects()[aMaxMana];
    mManaBar->mProgress = Fraction(stats->GetMana(), maxMana);
    mManaBar->mFillAlpha = opacity;
    mFlaredManaBar->mFillAlpha = 1.0f - opacity;
    mPortrait->SetSequenceState(1.0f - (maxHP > 0.0f ? stats->GetHP() / maxHP : 0.0f));
    mHealthBar->mProgress = Fraction(stats->GetHP(), maxHP);
    const float from = hero->XPPreviouslyRequired();
    mXPBar->mProgress = Fraction(hero->GetXP() - from, hero->XPRequired() - from);
    if (hero->GetSkillPoints() < 1) {
        mForeground->SetSequenceState(0.0f);
        mSkillPointText->SetVisible(false, true);
        mSkillPointText->SetText(L"");
    } else {
        mForeground->SetSequenceState(1.0f);
        if (mForeground->GetVisible())
            mSkillPointText->SetVisible(true, true);
        mSkillPointText->SetText(BoundKeyName(mPlayer, "Abilities"));
    }
    // Set again while the failure stands, so the flare runs out once the result changes.
    const CPlayerController* controller = hero->GetPlayerController();
    if (controller && controller->GetLastResult() == CAbilityPerformer::prNoMana)
        mFlareTimer = kFlareSeconds;
}

}  // namespace GUI

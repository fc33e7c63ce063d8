#include "GUI/CBossHud.h"

#include "CGameOptions.h"
#include "GUI/CHud.h"
#include "GUI/CImageBox.h"
#include "GUI/CProgressBar.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocale.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEnemy.h"
#include "Logic/Factory/CEnemyTemplate.h"
#include "Logic/Stats/CStats.h"
#include "Rendering/CMultiColorString.h"
#include "Utils/StringUtils.h"

namespace GUI {

namespace {

const unsigned int kNameLayer = 22;
// The bar's top edge above the bottom of the screen: 10 pixels over the compass.
const float kAboveBottom = 125.0f;

std::string KeyOf(const std::wstring& name)
{
    std::string key(name.size(), '\0');
    for (size_t i = 0; i < name.size(); ++i)
        key[i] = static_cast<char>(name[i] & 0xff);
    return StringUtils::ToUpper("PHYSICAL_" + key);
}

}  // namespace

CBossHud::CBossHud() : mBar(nullptr), mWindow(nullptr), mNameText(nullptr), mShowingBoss(false) {}

void CBossHud::Init()
{
    mWindow = CRoot::GetSingleton()->CreateWindow("Boss_hud");
    UpdatePosition();
    CImageBox* background = mWindow->CreateImageBox("Boss_bg");
    background->SetPosition(0, 0, 100, 100);
    background->AddImageToSequence("data/GUI/boss-hud/bg.png");
    mBar = background->CreateProgressBar("Boss_bar");
    mBar->SetPosition(0.5f, 10, 99, 77);
    mBar->SetProgressImage("data/GUI/boss-hud/bar.png");
    mBar->mAngleAt0 = mBar->mAngleAt1 = 270.0f;
    mBar->mAnchorAt0 = sf::Vector2f(0.0f, 0.0f);
    mBar->mAnchorAt1 = sf::Vector2f(1.0f, 0.0f);
    mNameText = background->CreateTextArea("Boss_name", true, kNameLayer);
    mNameText->SetPosition(0, 0, 100, 100);
    mNameText->SetCenter(true);
    mNameText->SetColor(sf::Color::White);
    mNameText->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14, GU_PIXELS);
    if (CMultiColorString* text = mNameText->GetSFString())
        text->SetStyle(CMultiColorString::Bold);
    // Until a boss comes.
    Hide();
}

void CBossHud::UpdatePosition()
{
    if (!mWindow)
        return;
    // Above the ability bars (60 pixels high) and the compass (80 pixels, 10 up)
    // along the bottom edge, which would cover its left end and its name.
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float w = static_cast<float>(options->mWidth), h = static_cast<float>(options->mHeight);
    mWindow->SetPosition(10, h - kAboveBottom, w - 20.0f, 25, GU_PIXELS);
}

void CBossHud::Show()
{
    if (!mWindow)
        return;
    UpdatePosition();
    mWindow->SetVisible(CBossManager::GetSingleton()->GetBoss() != nullptr, true);
}

void CBossHud::Hide()
{
    if (mWindow)
        mWindow->SetVisible(false, true);
}

void CBossHud::HandleNewBoss(CEnemy* boss)
{
    mShownBoss = boss;
    mShowingBoss = boss != nullptr;
    if (boss)
        Show();
    else
        Hide();
}

std::wstring CBossHud::BossName(CEnemy* boss)
{
    CLocalizator* locale = CLocalizator::GetSingleton();
    const std::wstring& byId = locale->GetText(KeyOf(boss->GetUniqueId()).c_str());
    if (byId != CLocale::NotFound())
        return byId;
    if (!boss->GetGenre().empty()) {
        const std::wstring& byGenre = locale->GetText(KeyOf(boss->GetGenre()).c_str());
        if (byGenre != CLocale::NotFound())
            return byGenre;
    }
    // A common monster made a boss has no boss name: it is called what the bestiary calls its kind.
    const auto* kind = dynamic_cast<const CEnemyTemplate*>(boss->GetTemplate());
    if (kind && !kind->GetBestiaryName().empty())
        return locale->Localize(kind->GetBestiaryName());
    return byId;
}

void CBossHud::Update(float)
{
    CEnemy* boss = CBossManager::GetSingleton()->GetBoss();
    // A deleted boss empties the safe link too: the flag still knows a bar is up.
    if (boss != mShownBoss || (!boss && mShowingBoss))
        HandleNewBoss(boss);
    if (!boss || !mBar)
        return;
    mNameText->SetText(BossName(boss));
    CStats* stats = boss->GetStats();
    mBar->mProgress = CHud::Fraction(stats->GetHP(), stats->GetCurrAspects()[aMaxHP]);
}

}  // namespace GUI

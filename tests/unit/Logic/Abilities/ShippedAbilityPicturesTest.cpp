// The shipped hero abilities start their pictures: lightning draws a forked
// bolt from the caster to each hostile it strikes, healing tints the caster.
#include "AbilityTestSupport.h"

#include "../../Support/EffectFixture.h"
#include "Logic/CPlayer.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/Effects/CGraphicalEffects.h"
#include "Rendering/Effects/LinearEffects/CLightning.h"

#include <gtest/gtest.h>

namespace {

class ShippedAbilityPicturesTest : public EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        mPictures = CGraphicalEffects::GetSingleton();
        // A failed ASSERT here leaves the lambda, not SetUp, but gtest still records it as fatal
        // and then skips the test body.
        Quietly([&] { ASSERT_TRUE(mPictures->Initialize("data/effects/effects-system.xml")); });
    }
    void TearDown() override
    {
        // The effects live in a singleton and point at the actors they decorate, so they are
        // cleared before the base fixture is torn down; otherwise they would carry over into the
        // next test.
        Quietly([&] { mPictures->ClearEffects(); });
        EffectFixture::TearDown();
    }

    AbilityPtr Shipped(const std::string& file)
    {
        AbilityPtr ability(new CAbility());
        Quietly([&] {
            CXml xml(file, "root");
            EXPECT_TRUE(ability->Load(xml, xml.GetRootNode()));
        });
        return ability;
    }

    CGraphicalEffects* mPictures = nullptr;
};

TEST_F(ShippedAbilityPicturesTest, LightningBoltsLeapFromTheCasterToEachHostileClose)
{
    CPlayer* caster = QuietPlayer();
    caster->SetPosition(sf::Vector2f(5.0f, 5.0f), true);
    CEnemy* near = Monster(7.0f, 5.0f);
    Monster(20.0f, 5.0f);  // out of reach
    AbilityPtr lightning = Shipped("data/abilities/hero/lightning.xml");
    Quietly([&] { lightning->Perform(caster, nullptr, nullptr); });

    std::vector<CLightning*> bolts;
    for (const auto& effect : mPictures->GetEffects()) {
        // The effects list holds other kinds too. The cast gives null for those, and also for an
        // effect without a linear part.
        if (auto* bolt = dynamic_cast<CLightning*>(effect->mLinearEffect.get()))
            bolts.push_back(bolt);
    }
    // One bolt for two monsters: the one 2 units away is struck, the one 15 units away is not.
    // ASSERT also guards the bolts[0] below.
    ASSERT_EQ(bolts.size(), 1u);
    const CLightning::line& first = bolts[0]->GetBoltB().front();
    // World units become pixels at 64 each, so the caster's x of 5 is 320.
    EXPECT_NEAR(first.x1, 5.0f * 64.0f, 1.0f);
    // The bolt's pieces are listed from both ends; one of them ends at the hostile.
    bool reaches = false;
    for (const CLightning::line& piece : bolts[0]->GetBoltB())
        reaches = reaches || (piece.x1 == near->GetPosition().x * 64.0f && piece.y1 == near->GetPosition().y * 64.0f);
    EXPECT_TRUE(reaches);
}

TEST_F(ShippedAbilityPicturesTest, HealingTintsTheCasterGreen)
{
    CPlayer* caster = QuietPlayer();
    Quietly([&] { caster->SetImage("data/effects/wave.png"); });
    AbilityPtr heal = Shipped("data/abilities/hero/heal.xml");
    Quietly([&] { heal->Perform(caster, nullptr, nullptr); });
    bool tinted = false;
    // Name and target must match in the same effect, so a tint on another actor would not count.
    for (const auto& effect : mPictures->GetEffects())
        tinted = tinted || (effect->mParams.mName == "colorize" && effect->mPhysical == caster);
    EXPECT_TRUE(tinted);
}

}  // namespace

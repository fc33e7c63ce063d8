// The bullet emitter: spread angles for each spread type and count against
// hand-computed values, a volley shot from a bullet template, the start on the
// shooter's rim, the speed spread, and an emitter without a template.
#include "Logic/Effects/CBulletEmitter.h"

#include "../../Support/StderrCapture.h"
#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Logic/Effects/CEffectSource.h"
#include "Utils/CXml.h"
#include "Utils/Directions.h"
#include "../Factory/TemplateTestSupport.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Each test parses emitters from XML fragments, shoots them, and reads the result back from the
// physicals that mManager holds. A shot therefore adds to whatever earlier shots in the same test
// left behind, and a test that shoots more than once clears the manager in between wherever it
// counts bullets again.
class CBulletEmitterTest : public TemplateTest
{
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        // Equal min and max pin the scale and radius, so the template's size ranges bring no
        // variation into the tests.
        mBullet = Write("bullet.xml", "<root type=\"bullet\"><scale min=\"1\" max=\"1\"/><radius min=\"0.1\" max=\"0.1\"/></root>");
    }

    // Each call overwrites mStderr, so messages have to be checked before the next emitter is
    // loaded. The CXml dies on return, so the emitter must have taken all it needs from the nodes
    // during Load.
    std::unique_ptr<CBulletEmitter> Emitter(const std::string& children)
    {
        CXml xml("<emitter>" + children + "</emitter>");
        std::unique_ptr<CBulletEmitter> emitter(new CBulletEmitter());
        mStderr = StderrOf([&] { emitter->Load(xml, xml.GetRootNode()); });
        return emitter;
    }
    std::string WithBullet(const std::string& children) { return "<bullet value=\"" + mBullet + "\"/>" + children; }

    // Skips the shooter, which sits in the same list as a player, and bullets already marked for
    // deletion. The order is the manager's own, and the tests that compare whole rotation lists
    // rely on it.
    std::vector<CPhysical*> Bullets() const
    {
        std::vector<CPhysical*> bullets;
        for (CPhysical* p : mManager->GetPhysicals())
            if (p->GetCategory() == PHYSICAL_BULLET && !p->IsMarkedForDelete())
                bullets.push_back(p);
        return bullets;
    }
    std::vector<int> Rotations() const
    {
        std::vector<int> rotations;
        for (CPhysical* p : Bullets())
            rotations.push_back(p->GetRotation());
        return rotations;
    }

    // Both pointers are empty, so the emitter's values must evaluate without a context and the
    // bullets must do without a source.
    void Shoot(CBulletEmitter& emitter, int angle)
    {
        emitter.Shoot(sf::Vector2f(8.0f, 8.0f), angle, 0.0f, Memory::RefCntPtr<CExecutionContext>(),
                      Memory::RefCntPtr<CEffectSource>());
    }

    std::string mBullet;
};

TEST_F(CBulletEmitterTest, SpreadAnglesByHand)
{
    using E = CBulletEmitter;
    struct SCase
    {
        int type, angle, width, count;
        std::vector<int> expected;
    };
    // The step of an equal spread is a whole number: width 10 and count 4 give 10/3 = 3, so from 0
    // - 5 the angles run -5, -2, 1, 4, wrapped to 355, 358, 1, 4. Count 1 gives the middle angle,
    // with no division by count - 1. Unset spreads like equal, while single and random yield one
    // angle whatever the count, even 0. Shotgun has width 0 here because its angles are drawn and
    // could not be listed otherwise.
    const SCase cases[] = {
        {E::stEqual, 0, 90, 3, {315, 0, 45}},
        {E::stEqual, 0, 10, 4, {355, 358, 1, 4}},
        {E::stEqual, 90, 40, 2, {70, 110}},
        {E::stEqual, 30, 90, 1, {30}},
        {E::stEqual, 30, 90, 0, {}},
        {E::stUnset, 0, 90, 3, {315, 0, 45}},
        {E::stUnset, 400, 0, 1, {400}},
        {E::stSingle, 400, 90, 7, {400}},
        {E::stSingle, 10, 90, 0, {10}},
        {E::stRandom, 10, 90, 7, {10}},
        {E::stRandom, 10, 90, 0, {10}},
        {E::stShotgun, 10, 0, 5, {10, 10, 10, 10, 10}},
        {E::stShotgun, 10, 0, 0, {}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CBulletEmitter::SpreadAngles(c.type, c.angle, c.width, c.count), c.expected)
            << c.type << " " << c.angle << " " << c.width << " " << c.count;
    // The remainder of a negative number is negative in C++, so -5 needs a full turn added to
    // reach 355.
    EXPECT_EQ(CBulletEmitter::NormalizeAngle(-5), 355);
    EXPECT_EQ(CBulletEmitter::NormalizeAngle(720), 0);
}

TEST_F(CBulletEmitterTest, DefaultsOfAnEmitterWithOnlyABullet)
{
    std::unique_ptr<CBulletEmitter> emitter = Emitter(WithBullet(""));
    ASSERT_NE(emitter->GetBulletTemplate(), nullptr);
    EXPECT_EQ(emitter->GetFilter(), 2404);
    EXPECT_EQ(emitter->GetSpreadType(), CBulletEmitter::stUnset);
    EXPECT_EQ(emitter->GetTargetChooser(), nullptr);
    EXPECT_FLOAT_EQ(emitter->GetTtl().Evaluate(nullptr), 10000.0f);
    EXPECT_FLOAT_EQ(emitter->GetRange().Evaluate(nullptr), 10000.0f);
    EXPECT_FLOAT_EQ(emitter->GetTurningSpeed().Evaluate(nullptr), 0.0f);

    // One bullet straight on, speed 1: the factor of the bullet, the angle, the speed.
    const std::vector<int> expected = DrawsAfterSeed(4, 4);
    // Seeded again right before the shot, so that its draws start at expected[0].
    srand(4);
    Shoot(*emitter, 370);
    // Three draws use up expected[0] to expected[2], so the next one must be expected[3]. One draw
    // more or less inside Shoot would shift it.
    EXPECT_EQ(rand(), expected[3]);
    // The angle is wrapped on its way to the bullet, 370 - 360 = 10, although SpreadAngles itself
    // leaves 400 as it is.
    ASSERT_EQ(Rotations(), std::vector<int>{10});
    const sf::Vector2f v = Bullets()[0]->GetVelocity();
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 1.0f, 1e-5f);
}

TEST_F(CBulletEmitterTest, AnEqualVolleyAndItsRim)
{
    std::unique_ptr<CBulletEmitter> emitter = Emitter(WithBullet(
        "<spread-type value=\"equal\"/><width value=\"90\"/><count value=\"3\"/><speed value=\"2\"/><extra-offset value=\"0.25\"/>"));
    // The start distance is the shooter's radius plus the extra offset, 0.5 + 0.25 = 0.75; the
    // bullet's own radius of 0.1 is not added. Facing 90 with width 90 and count 3, the step is 45
    // and the volley runs 45, 90, 135.
    CPhysical* shooter = Spawn(PHYSICAL_PLAYER, 8.0f, 8.0f);
    shooter->SetBoundingCircle(0.5f);
    shooter->SetRotation(90);
    emitter->Shoot(shooter, Memory::RefCntPtr<CExecutionContext>(), Memory::RefCntPtr<CEffectSource>());
    EXPECT_EQ(Rotations(), (std::vector<int>{45, 90, 135}));
    // Position and velocity both follow the bullet's own direction, not the shooter's, so the
    // volley starts spread around the rim.
    for (CPhysical* bullet : Bullets()) {
        const sf::Vector2f d = RotationToVector(static_cast<float>(bullet->GetRotation()));
        EXPECT_NEAR(bullet->GetPosition().x, 8.0f + 0.75f * d.x, 1e-5f);
        EXPECT_NEAR(bullet->GetPosition().y, 8.0f + 0.75f * d.y, 1e-5f);
        EXPECT_NEAR(bullet->GetVelocity().x, 2.0f * d.x, 1e-5f);
        EXPECT_NEAR(bullet->GetVelocity().y, 2.0f * d.y, 1e-5f);
    }
}

TEST_F(CBulletEmitterTest, ShotgunAndRandomDrawWithinTheWidth)
{
    std::unique_ptr<CBulletEmitter> shotgun = Emitter(WithBullet(
        "<spread-type value=\"shotgun\"/><width value=\"60\"/><count value=\"6\"/><speed-fuzziness value=\"0.2\"/><speed value=\"5\"/>"));
    Shoot(*shotgun, 0);
    ASSERT_EQ(Bullets().size(), 6u);
    for (CPhysical* bullet : Bullets()) {
        const int a = bullet->GetRotation();
        // Half of width 60 on each side of 0 is -30 up to but not including 30, which wraps to
        // 330..359 and 0..29.
        EXPECT_TRUE(a >= 330 || a < 30) << a;
        const sf::Vector2f v = bullet->GetVelocity();
        const float speed = std::sqrt(v.x * v.x + v.y * v.y);
        // The fuzziness is a share of the speed and spans the whole range: 0.2 * 5 = 1, half of it
        // on each side of 5.
        EXPECT_GE(speed, 4.5f - 1e-4f);
        EXPECT_LE(speed, 5.5f + 1e-4f);
    }
    // Without this the six shotgun bullets would be counted with the random shot.
    mManager->Clear(true);
    std::unique_ptr<CBulletEmitter> random = Emitter(WithBullet("<spread-type value=\"random\"/><count value=\"7\"/><width value=\"20\"/>"));
    Shoot(*random, 100);
    ASSERT_EQ(Bullets().size(), 1u);
    // Width 20 around 100 gives 90 to 109, and the count of 7 is ignored.
    EXPECT_GE(Bullets()[0]->GetRotation(), 90);
    EXPECT_LT(Bullets()[0]->GetRotation(), 110);
}

TEST_F(CBulletEmitterTest, WithoutATemplateOrWithABadWordNothingBreaks)
{
    std::unique_ptr<CBulletEmitter> none = Emitter("<bullet value=\"" + (mDir / "missing.xml") + "\"/><count value=\"3\"/>");
    EXPECT_EQ(none->GetBulletTemplate(), nullptr);
    Shoot(*none, 0);
    EXPECT_TRUE(Bullets().empty());
    std::unique_ptr<CBulletEmitter> odd = Emitter(WithBullet("<spread-type value=\"fan\"/>"));
    // Searched for, not compared whole, so other lines from loading do not matter.
    EXPECT_NE(mStderr.find("Unable to parse bullet emitter spread type: fan\n"), std::string::npos);
    EXPECT_EQ(odd->GetSpreadType(), CBulletEmitter::stUnset);
    std::unique_ptr<CBulletEmitter> homing = Emitter(WithBullet("<target-chooser><filter value=\"monster\"/></target-chooser>"));
    ASSERT_NE(homing->GetTargetChooser(), nullptr);
    // A target chooser changes the defaults: the turning speed is 100 here, but 0 for an emitter
    // without one.
    EXPECT_FLOAT_EQ(homing->GetTimeForTracking().Evaluate(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(homing->GetTurningSpeed().Evaluate(nullptr), 100.0f);
}

}  // namespace

// Counts and widths that data may give but no volley can hold: cut, with a
// line for the count, and the cast ends.
TEST_F(CBulletEmitterTest, HugeCountsAndWidthsAreCut)
{
    // Both the plain and the equal spread must respect the limit. A width of 1e12 does not fit a
    // 32-bit int, yet it is cut without a message and keeps its three bullets; a negative count
    // silently means none.
    const struct
    {
        const char* what;
        std::string children;
        size_t bullets;
        bool warned;
    } cases[] = {
        {"count 1e8", "<count value=\"1e8\"/>", CBulletEmitter::MAX_VOLLEY, true},
        {"count 200000", "<spread-type value=\"equal\"/><width value=\"90\"/><count value=\"200000\"/>",
         CBulletEmitter::MAX_VOLLEY, true},
        {"width 1e12", "<spread-type value=\"equal\"/><width value=\"1e12\"/><count value=\"3\"/>", 3, false},
        {"count -5", "<count value=\"-5\"/>", 0, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CBulletEmitter> emitter = Emitter(WithBullet(c.children));
        // Captured around the shot, since the count is cut when the volley is fired and not when
        // the emitter is loaded.
        const std::string err = StderrOf([&] { Shoot(*emitter, 10); });
        EXPECT_EQ(Bullets().size(), c.bullets) << c.what;
        // Compared in both directions, so a row that expects no warning fails if one appears.
        EXPECT_EQ(err.find("bullets from " + mBullet + " is cut to 1000") != std::string::npos, c.warned) << c.what;
        for (int a : Rotations())
            EXPECT_TRUE(a >= 0 && a < 360) << c.what << " " << a;
        mManager->Clear(true);
    }
}

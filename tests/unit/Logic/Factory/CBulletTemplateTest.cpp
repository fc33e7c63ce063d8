// The bullet template: its look (images drawn per bullet, an animation that
// wins, or nothing at all), one factor for radius and scale, the random draws
// of Create, unnamed bullets, and the shipped bullets.
#include "Logic/Factory/CBulletTemplate.h"

#include "../../Support/SourceDir.h"
#include "../../Support/StderrCapture.h"
#include "Logic/CActor.h"
#include "Logic/CBullet.h"
#include "Rendering/CDisplayable.h"
#include "TemplateTestSupport.h"

#include <filesystem>

namespace {

// Loads bullet templates from XML and checks the bullets that Create makes: how they look, how big
// they are and how many random numbers they cost. The first draw is the factor for the size, and a
// second one picks an image if the template lists any. Draws are checked by seeding twice with the
// same number, first to note the coming values and then to run Create.
class CBulletTemplateTest : public TemplateTest
{
protected:
    // Supplies both sizes, so that a body of "" is already a full template without warnings. The
    // running number keeps the paths apart.
    CBulletTemplate* Bullet(const std::string& body)
    {
        return LoadTemplate<CBulletTemplate>("bullet" + std::to_string(mCount++) + ".xml",
                                             "<root type=\"bullet\"><scale min=\"1\" max=\"3\"/>"
                                             "<radius min=\"0.1\" max=\"0.3\"/>" + body + "</root>");
    }
    int mCount = 0;
};

TEST_F(CBulletTemplateTest, TheLookAndTheDrawsOfCreate)
{
    struct SCase
    {
        std::string body;
        int draws;
        bool visible;
        bool animated;
    };
    // One image costs a second draw just as two do, and the draw is made even when an animation
    // takes over the look. A template with neither image nor animation gives a bullet that wants
    // no displayable.
    const SCase cases[] = {
        {"", 1, false, false},
        {"<image filename=\"data/a.png\"/>", 2, true, false},
        {"<image filename=\"data/a.png\"/><image filename=\"data/b.png\"/>", 2, true, false},
        {"<anim name=\"fireball\"/>", 1, true, true},
        {"<image filename=\"data/a.png\"/><anim name=\"fireball\"/>", 2, true, true},
    };
    for (const SCase& c : cases) {
        CBulletTemplate* tmpl = Bullet(c.body);
        ASSERT_NE(tmpl, nullptr) << c.body;
        const std::vector<int> expected = DrawsAfterSeed(9, c.draws + 1);
        srand(9);
        CPhysical* bullet = tmpl->Create(L"named");
        EXPECT_EQ(rand(), expected.back()) << c.body;
        ASSERT_NE(dynamic_cast<CBullet*>(bullet), nullptr);
        EXPECT_EQ(bullet->GetCategory(), PHYSICAL_BULLET);
        // The name passed to Create is dropped, and the bullet keeps no link to its template.
        EXPECT_EQ(bullet->GetUniqueId(), L"");
        EXPECT_EQ(bullet->GetTemplate(), nullptr);
        EXPECT_EQ(bullet->GetDisplayableWanted(), c.visible) << c.body;
        EXPECT_EQ(bullet->GetAnimation() != nullptr, c.animated) << c.body;
        const float f = Factor(expected[0]);
        // The radius lies between 0.1 and 0.3 at the drawn factor: 0.5 would give 0.2.
        EXPECT_FLOAT_EQ(bullet->GetCircleRadius(), 0.1f * (1 - f) + 0.3f * f);
        // Where the animation wins, the drawn image does not decide the look, so it is not
        // compared.
        if (c.draws == 2 && !c.animated) {
            // The second draw modulo the number of images is the index: with two images an even
            // draw takes the first and an odd one the second.
            const size_t drawn = static_cast<unsigned>(expected[1]) % tmpl->GetImages().size();
            EXPECT_EQ(bullet->GetImage(), tmpl->GetImages()[drawn]);
        }
        mManager->Clear(true);
    }
}

TEST_F(CBulletTemplateTest, AnInvisibleBulletStaysWithoutASprite)
{
    CBulletTemplate* tmpl = Bullet("");
    ASSERT_NE(tmpl, nullptr);
    CPhysical* bullet = tmpl->Create(L"");
    // Setting an animation afterwards must not bring up a sprite: that the bullet is invisible was
    // settled when it was created.
    bullet->SetAnimation(std::string("fireball"));
    EXPECT_EQ(bullet->GetDisplayable(), nullptr);
}

TEST_F(CBulletTemplateTest, OtherKindsAndMissingSizesAreHandled)
{
    EXPECT_EQ(LoadTemplate<CBulletTemplate>("enemy.xml", "<root type=\"enemy\"/>"), nullptr);
    // An empty bullet file still loads: the sizes are reported as missing and replaced by values
    // above 0.
    CBulletTemplate* bare = LoadTemplate<CBulletTemplate>("bare.xml", "<root type=\"bullet\"/>");
    ASSERT_NE(bare, nullptr);
    EXPECT_NE(mStderr.find("has no scale"), std::string::npos);
    EXPECT_NE(mStderr.find("has no radius"), std::string::npos);
    EXPECT_GT(bare->GetRadiusMin(), 0.0f);
    EXPECT_GT(bare->GetScaleMin(), 0.0f);
    // Damage and effects belong to the emitter: the template takes them without complaint.
    CBulletTemplate* extra =
        Bullet("<damage min=\"1\" max=\"2\"/><effect name=\"x\"/><destroyEffect name=\"y\"/>");
    EXPECT_NE(extra, nullptr);
}

TEST_F(CBulletTemplateTest, TheShippedBulletsLoadCleanly)
{
    ScopedWorkingDir inside(SourceDir());
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/physicals/bullets")) {
        if (entry.path().extension() != ".xml")
            continue;
        const std::string path = "data/physicals/bullets/" + entry.path().filename().string();
        mLoaded.push_back(path);
        StderrCapture captured;
        // A file of another kind in this directory gives null here and fails the assertion below
        // with its path.
        CBulletTemplate* tmpl = dynamic_cast<CBulletTemplate*>(Cache()->GetPhysicalTemplate(path));
        const std::string printed = captured.Take();
        ASSERT_NE(tmpl, nullptr) << path;
        EXPECT_EQ(printed.find("has no"), std::string::npos) << path << printed;
        EXPECT_EQ(printed.find("ERROR"), std::string::npos) << path << printed;
        // Stricter than the template itself, which accepts a bullet without a look: the shipped
        // ones must all show something.
        EXPECT_TRUE(tmpl->GetAnimation() || !tmpl->GetImages().empty()) << path;
        ++checked;
    }
    // Keeps the test from passing on a directory with nothing to load.
    EXPECT_GE(checked, 3);
}

}  // namespace

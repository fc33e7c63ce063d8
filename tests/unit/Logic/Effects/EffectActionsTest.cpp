// What each effect does to an actor and how a lasting one is undone: a table of
// instant actions against stats and state, then the actions with geometry,
// sources, modifiers, console commands and pictures.
#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "Commands/CCommands.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Logic/CLogic.h"
#include "Logic/Effects/CAppliedEffect.h"
#include "Utils/FileUtils.h"
#include "../../Support/EffectFixture.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

// Console commands are plain functions and cannot capture a test's variables, so they leave their
// results in this shared list. It lives for the whole program and is emptied before each test.
std::vector<std::wstring>& Probed()
{
    static std::vector<std::wstring> calls;
    return calls;
}

// Joins the arguments with single spaces and leaves out argv[0], the command's own name. What is
// recorded is the text after the variables were replaced, such as "player0 2.5 7".
void ProbeCommand(size_t argc, const std::vector<std::wstring>& argv)
{
    std::wstring line;
    for (size_t i = 1; i < argc; ++i)
        line += (i > 1 ? L" " : L"") + argv[i];
    Probed().push_back(line);
}

// Records whether the named object is still there and not yet deleted.
void AliveCommand(size_t argc, const std::vector<std::wstring>& argv)
{
    // The object is looked up by its id at the moment the command runs. A call without an argument
    // counts as gone.
    CPhysical* physical = argc > 1 ? CPhysicalManager::GetSingleton()->GetPhysicalById(argv[1]) : nullptr;
    Probed().push_back(physical ? L"alive" : L"gone");
}

// Records whether the line runs restricted.
void RestrictedCommand(size_t, const std::vector<std::wstring>&)
{
    Probed().push_back(CCommands::GetSingleton()->IsRunningSaveGame() ? L"restricted" : L"free");
}

// Destroys an object from inside a running effect, which is the hard case for the container that
// is just walking over that object's effects.
void DestroyCommand(size_t argc, const std::vector<std::wstring>& argv)
{
    if (argc > 1)
        CPhysicalManager::GetSingleton()->DestroyPhysical(argv[1]);
}

class EffectActionsTest : public EffectFixture
{
protected:
    void SetUp() override
    {
        EffectFixture::SetUp();
        // The difficulty factor and the messages belong to singletons that outlive the fixture, so
        // they are reset before the test and again after it. Otherwise the factor of 2 in the
        // transfer test would change damage elsewhere.
        CLogic::GetSingleton()->SetDifficultyFactor(1.0f);
        CMessageSystem::GetSingleton()->Clear();
        Probed().clear();
    }

    void TearDown() override
    {
        CLogic::GetSingleton()->SetDifficultyFactor(1.0f);
        CMessageSystem::GetSingleton()->Clear();
        EffectFixture::TearDown();
    }

    static size_t Messages() { return CMessageSystem::GetSingleton()->GetFloating().size(); }

    // A test that uses console effects calls this first, so that the command names in its effects
    // are known when they run.
    void RegisterProbes()
    {
        CCommands* commands = CCommands::GetSingleton();
        commands->RegisterCommand(L"test-effect-probe", "???", ProbeCommand);
        commands->RegisterCommand(L"test-effect-alive", "???", AliveCommand);
        commands->RegisterCommand(L"test-effect-destroy", "???", DestroyCommand);
        commands->RegisterCommand(L"test-effect-restricted", "???", RestrictedCommand);
    }

    // The line goes into the XML as it stands, without escaping, so it must not contain characters
    // such as < or &.
    std::string Console(const std::string& line)
    {
        return "<effect type=\"console\"><text>" + line + "</text></effect>";
    }
};

// Each row loads one effect, applies it once to a new monster and reads back a single value. The
// expected health values, 490 after damage and 510 after healing, follow from a monster that
// starts with 500.
TEST_F(EffectActionsTest, InstantActionsChangeStatsAndState)
{
    const struct
    {
        const char* effect;
        std::function<float(CEnemy*)> read;
        float expected;
        // The number of floating messages the effect must show. Plain healing shows none unless
        // show-amount is given, while heal-target shows one without being asked.
        size_t messages;
    } cases[] = {
        {"<effect type=\"damage\"><amount value=\"10\"/></effect>", HP, 490.0f, 1},
        {"<effect type=\"heal\"><amount value=\"10\"/></effect>", HP, 510.0f, 0},
        {"<effect type=\"heal\"><amount value=\"10\"/><show-amount/></effect>", HP, 510.0f, 1},
        {"<effect type=\"heal-target\"><amount value=\"10\"/></effect>", HP, 510.0f, 1},
        {"<effect type=\"restore-mana\"><amount value=\"30\"/></effect>",
         [](CEnemy* m) { return m->GetStats()->GetMana(); }, 80.0f, 0},
        {"<effect type=\"drain-mana\"><amount value=\"30\"/></effect>",
         [](CEnemy* m) { return m->GetStats()->GetMana(); }, 20.0f, 0},
        {"<effect type=\"increase-next-ability-level\"><amount value=\"2.9\"/></effect>",
         [](CEnemy* m) { return static_cast<float>(m->GetNextAbilityLevelIncrease()); }, 2.0f, 0},
        {"<effect type=\"annihilate\"/>", [](CEnemy* m) { return m->IsMarkedForDelete() ? 1.0f : 0.0f; }, 1.0f, 0},
        {"<effect type=\"healthcast\"/>", [](CEnemy* m) { return static_cast<float>(m->GetHealthCastCount()); }, 1.0f,
         0},
    };
    for (const auto& c : cases) {
        CMessageSystem::GetSingleton()->Clear();
        // A new monster for each row keeps the effects from adding up, and its mana is set to 50
        // so that restoring 30 gives 80 and draining 30 gives 20. The level rise of 2.9 must read
        // 2, as the fraction is cut off and not rounded.
        CEnemy* monster = Monster();
        monster->GetStats()->SetMana(50.0f);
        ApplyOnce(monster, Load(c.effect));
        EXPECT_FLOAT_EQ(c.read(monster), c.expected) << c.effect;
        EXPECT_EQ(Messages(), c.messages) << c.effect;
    }
}

TEST_F(EffectActionsTest, StunAndHealthcastAreUndoneWhenTheyEnd)
{
    CEnemy* monster = Monster();
    // A stun for an instant lasts a second.
    ApplyOnce(monster, Load("<effect type=\"stun\"/>"));
    EXPECT_EQ(monster->GetStunCount(), 1);
    // The step counts here fit forty steps to a second: after 39 the stun must still be there, and
    // two more carry it past its end. Staying clear of step 40 itself keeps the test away from
    // rounding of the summed time.
    Steps(monster->GetAppliedEffectContainer(), 39);
    EXPECT_EQ(monster->GetStunCount(), 1);
    Steps(monster->GetAppliedEffectContainer(), 2);
    EXPECT_EQ(monster->GetStunCount(), 0);

    ApplyOnce(monster, Load("<effect type=\"timed\"><time value=\"0.5\"/><effect type=\"healthcast\"/></effect>"));
    EXPECT_EQ(monster->GetHealthCastCount(), 1);
    // Half a second is 20 steps, so 21 are enough to end it. The count must go back to 0, as a
    // lasting effect has to take back exactly what it added at its start.
    Steps(monster->GetAppliedEffectContainer(), 21);
    EXPECT_EQ(monster->GetHealthCastCount(), 0);
}

TEST_F(EffectActionsTest, ModifiersMultiplyAndTheBaseReturnsWhenTheyEnd)
{
    CEnemy* monster = Monster();
    const int doubled = Load("<effect type=\"timed\"><time value=\"1\"/><effect type=\"modify\">"
                             "<aspect value=\"speed\"/><amount value=\"2\"/></effect></effect>");
    // Read before any modifier runs, so the factors below are measured against the monster's own
    // speed, whatever it is.
    const float base = monster->GetStats()->GetBaseAspects()[aSpeed];
    ApplyOnce(monster, doubled);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetCurrAspects()[aSpeed], 2.0f * base);
    Steps(monster->GetAppliedEffectContainer(), 20);
    // The second modifier starts 20 steps after the first, so the two overlap and end at different
    // times. While both run, the factors multiply: 2 * 2 = 4.
    ApplyOnce(monster, doubled);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetCurrAspects()[aSpeed], 4.0f * base);
    // A new base goes through the running modifiers.
    monster->GetStats()->SetBaseAspect(aSpeed, 1.0f);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetCurrAspects()[aSpeed], 4.0f);
    // The first modifier is now 41 steps old and has ended; the second is 21 steps old and goes
    // on, so the new base of 1 is doubled once.
    Steps(monster->GetAppliedEffectContainer(), 21);
    EXPECT_FLOAT_EQ(monster->GetStats()->GetCurrAspects()[aSpeed], 2.0f);
    Steps(monster->GetAppliedEffectContainer(), 20);
    // With no modifier left the speed is the base set in the meantime, not the value from before
    // the effects. So the end of a modifier must work the speed out anew and not restore a saved
    // one.
    EXPECT_FLOAT_EQ(monster->GetStats()->GetCurrAspects()[aSpeed], 1.0f);
}

TEST_F(EffectActionsTest, KnockbackFallsOffWithTheSquareBeyondOneUnit)
{
    const int push = Load("<effect type=\"knockback\"><amount value=\"8\"/></effect>");
    const struct
    {
        float distance;
        float force;
    } cases[] = {{0.5f, 8.0f}, {1.0f, 8.0f}, {2.0f, 2.0f}};
    // The force is the amount divided by the squared distance: 8 / (2 * 2) = 2 at two units.
    // Closer than one unit the full 8 applies, where the bare formula would give 32 at a distance
    // of 0.5.
    for (const auto& c : cases) {
        CEnemy* pusher = Monster(5.0f, 5.0f);
        CEnemy* monster = Monster(5.0f + c.distance, 5.0f);
        Memory::RefCntPtr<CEffectSource> source(new CEffectSource());
        source->mValid = true;
        // The push goes away from the position of the source. The monster stands to the right of
        // the pusher, so the force has a positive x and no y.
        source->mPrimary.SetPhysical(CEffectSource::skActor, pusher);
        ApplyOnce(monster, push, source);
        EXPECT_FLOAT_EQ(monster->GetPushBack().x, c.force) << c.distance;
        EXPECT_FLOAT_EQ(monster->GetPushBack().y, 0.0f) << c.distance;
    }

    // A source that names no position pushes nothing and says so.
    CEnemy* monster = Monster();
    // Both halves of this source are none, so there is no point to push away from.
    Memory::RefCntPtr<CEffectSource> nowhere(new CEffectSource());
    nowhere->mValid = true;
    StderrCapture captured;
    ApplyOnce(monster, push, nowhere);
    EXPECT_NE(captured.Take().find("doesn't define a position"), std::string::npos);
    EXPECT_FLOAT_EQ(monster->GetPushBack().x, 0.0f);
}

TEST_F(EffectActionsTest, TransfersGiveTheCasterTheFullAmount)
{
    CEnemy* caster = Monster(2.0f, 2.0f);
    CEnemy* monster = Monster();
    caster->GetStats()->SetMana(10.0f);
    Memory::RefCntPtr<CEffectSource> source(new CEffectSource());
    source->SetSecondary(caster);
    // Monsters take damage divided by the difficulty factor.
    CLogic::GetSingleton()->SetDifficultyFactor(2.0f);
    // The amount is 20 and the factor 2, so the monster loses 10 and ends at 490. The caster gets
    // the full 20, not the damage done, and ends at 520.
    ApplyOnce(monster, Load("<effect type=\"transfer-life\"><amount value=\"20\"/></effect>"), source);
    EXPECT_FLOAT_EQ(HP(monster), 490.0f);
    EXPECT_FLOAT_EQ(HP(caster), 520.0f);

    ApplyOnce(monster, Load("<effect type=\"transfer-mana\"><amount value=\"30\"/></effect>"), source);
    // Mana is not scaled by difficulty: with the factor still at 2 the monster loses the whole 30
    // and the caster rises from 10 to 40.
    EXPECT_FLOAT_EQ(monster->GetStats()->GetMana(), 70.0f);
    EXPECT_FLOAT_EQ(caster->GetStats()->GetMana(), 40.0f);
}

TEST_F(EffectActionsTest, ConsoleCommandsSeeTheTargetsVariables)
{
    RegisterProbes();
    // The id is what $THIS must turn into, so the actor is created with a known one. $X and $Y
    // come from its position and are written without trailing zeros.
    CEnemy* monster = mManager->Create<CEnemy>(L"player0");
    monster->SetPosition(sf::Vector2f(2.5f, 7.0f), true);
    ApplyOnce(monster, Load(Console("test-effect-probe $THIS $X $Y")));
    const sf::Vector2f at(4.0f, 1.25f);
    // An effect performed at a point has coordinates but no object. $X and $Y are taken from the
    // point, while $THIS has nothing to stand for and reaches the command unchanged.
    mEffects->PerformAt(at, Load(Console("test-effect-probe $X $Y $THIS")), nullptr, nullptr, nullptr);
    ASSERT_EQ(Probed().size(), 2u);
    EXPECT_EQ(Probed()[0], L"player0 2.5 7");
    EXPECT_EQ(Probed()[1], L"4 1.25 $THIS");
}

TEST_F(EffectActionsTest, ObjectsDeletedByConsoleEffectsGoOnlyAfterTheContainersWalk)
{
    RegisterProbes();
    CEnemy* monster = mManager->Create<CEnemy>(L"doomed");
    // This effect is applied before the probe, so in the same walk the destruction is asked for
    // first and the probe then looks at what is left of the object.
    const int destroy = Load("<effect type=\"timed\"><time value=\"5\"/>" + Console("test-effect-destroy $THIS")
                             + "</effect>");
    const int probe = Load("<effect type=\"timed\"><time value=\"5\"/>" + Console("test-effect-alive $THIS")
                           + "</effect>");
    ApplyOnce(monster, destroy);
    ApplyOnce(monster, probe);
    // Both are performed a second after they began, in one walk.
    Steps(monster->GetAppliedEffectContainer(), 41);
    ASSERT_EQ(Probed().size(), 1u);
    // The probe ran after the destroying command and still found the object, so the deletion was
    // held back. If it took place at once, the container would be freed in the middle of its own
    // loop.
    EXPECT_EQ(Probed()[0], L"alive");
    // By the time the steps return, the deletion has been carried out. The monster pointer must
    // not be used any more, so the manager is asked by name.
    EXPECT_EQ(mManager->GetPhysicalById(L"doomed"), nullptr);
}

TEST_F(EffectActionsTest, APictureSetsTheDurationOfItsEffect)
{
    CEnemy* monster = Monster();
    ApplyOnce(monster, Load("<effect type=\"graphical-effect\"><time value=\"0.25\"/><name value=\"spark\"/></effect>"));
    // Stops the test if nothing is running, since the next line takes the first entry of the list.
    ASSERT_EQ(Running(monster), 1u);
    // No timed effect is wrapped around the picture, so the duration can only come from its own
    // time element.
    EXPECT_FLOAT_EQ(monster->GetAppliedEffectContainer()->GetEffects()[0].mEffect->mDuration, 0.25f);
    // A quarter of a second is ten steps at forty to the second; the eleventh takes the effect
    // past its end.
    Steps(monster->GetAppliedEffectContainer(), 11);
    EXPECT_EQ(Running(monster), 0u);
}

TEST_F(EffectActionsTest, ALinkedPictureWithoutAPhysicalSourceIsReported)
{
    CEnemy* monster = Monster();
    const int beam = Load("<effect type=\"linked-graphical-effect\"><time value=\"1\"/><name value=\"beam\"/></effect>");
    StderrCapture captured;
    // The source exists but both its halves are none, so the link has no object to start from. The
    // effect must report this and give up.
    ApplyOnce(monster, beam, Memory::RefCntPtr<CEffectSource>(new CEffectSource()));
    EXPECT_NE(captured.Take().find("linked graphical effect with damaged source; aborting"),
              std::string::npos);
}

}  // namespace

// Console lines are restricted by where they were read: a file of the user
// directory or of anywhere else outside data/ runs restricted in whatever
// frame it runs, however it was read; the game's own file runs free even when
// read for a save. Only text a restricted line hands over (a save's door)
// goes by when it was read.
TEST_F(EffectActionsTest, ConsoleLinesRunRestrictedByTheFileTheyWereReadFrom)
{
    RegisterProbes();
    ScratchDir root;
    // The relative paths in the table are now created and read below the scratch directory. The
    // order of the two declarations matters: the objects are destroyed in reverse, so the working
    // directory is left before root goes.
    ScopedWorkingDir inside(root.Path());
    const std::string user = FileUtils::GetUserDir();
    const std::string effect = "<root>" + Console("test-effect-restricted") + "</root>";
    // The first four rows are read outside a save and must still run restricted, because of where
    // the file lies. The town map runs free either way. Text in memory has no path, so there the
    // state at reading decides. The spellings with "/./" and "data/../" check that the path is
    // resolved first: the latter begins with data/ but leads out of it.
    const struct
    {
        std::string file;  // empty: text held in memory
        bool readForASave;
        const wchar_t* runs;
    } cases[] = {
        {user + "/map1.xml", false, L"restricted"},
        {user + "/./map1.xml", false, L"restricted"},
        {"shared/gift.xml", false, L"restricted"},
        {"data/../shared/gift.xml", false, L"restricted"},
        {"data/maps/town.xml", true, L"free"},
        {"data/maps/town.xml", false, L"free"},
        {"", true, L"restricted"},
        {"", false, L"free"},
    };
    for (const auto& c : cases) {
        Probed().clear();
        std::unique_ptr<CXml> xml;
        if (c.file.empty()) {
            xml = std::make_unique<CXml>(effect);
        } else {
            std::filesystem::path path = c.file;
            std::filesystem::create_directories(path.parent_path());
            // The stream is a temporary, so it is closed at the end of this statement and the file
            // is complete before the XML is read from it.
            std::ofstream(path) << effect;
            xml = std::make_unique<CXml>(c.file, "root");
        }
        int offset = -1;
        {
            // Covers the loading only and ends with the block, so the effect is performed later in
            // a frame that is not restricted by it. What the command then sees must come from what
            // was noted when the line was read.
            CCommands::CRestrictedScope read(c.readForASave);
            StderrCapture quiet;
            CEffectHandle* handle = mEffects->LoadEffect(*xml, xml->GetChild(nullptr, "effect"));
            ASSERT_NE(handle, nullptr) << c.file << quiet.Take();
            // The fixture's list keeps the handle after the block, so the effect is still loaded
            // when its offset is performed below.
            mHandles.emplace_back(handle);
            offset = handle->GetOffset();
        }
        // Later, outside whatever read it.
        mEffects->PerformAt(sf::Vector2f(1.0f, 1.0f), offset, nullptr, nullptr, nullptr);
        // Exactly one record shows that the line ran at all, restricted or not, and makes the
        // access to the first entry valid.
        ASSERT_EQ(Probed().size(), 1u) << c.file;
        EXPECT_EQ(Probed()[0], c.runs) << c.file << ", read for a save: " << c.readForASave;
    }
    // Both rows with the user directory name the same file, one of them through "/./", so a single
    // removal is enough.
    std::filesystem::remove(user + "/map1.xml");
}

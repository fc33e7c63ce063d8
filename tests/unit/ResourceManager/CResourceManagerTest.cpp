/*
 * Checks the rules by which the resource cache keys, finds, lists, drops and reloads resources. A
 * named load gets a key hashed from a name, a nameless one takes a running number, and 0 stands
 * for failure; the Get calls turn a key or name into a pointer of the right kind, or null. Tests
 * write their files, load them through mCache, then look at the result, the error count or the
 * stderr text. Maps, abilities and physical templates are also checked by their XML root and are
 * found by file, however the name is spelt.
 */
#include "ResourceManager/CResourceManager.h"

#include "../Support/StderrCapture.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Map/CMap.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CImageAtlas.h"
#include "ResourceManager/CSound.h"
#include "ResourceTestSupport.h"
#include "Utils/StringUtils.h"

using System::Resource::CImage;
using System::Resource::IResource;
using System::Resource::ResourceParams;

namespace {

// A kind whose load fails on request, for the key rules that no real kind
// can show (real kinds cannot load without a name).
struct FakeResource : IResource
{
    std::string GetType() override { return "fake"; }
    // The subscript inserts an empty "fail" when the key is absent, so a load succeeds unless the
    // value is exactly "yes".
    bool Load(ResourceParams& params) override { return params["fail"] != "yes"; }
    // The object deletes itself, so it has to come from new and must not be touched after Drop.
    void Drop() override { delete this; }
};

// Images get no texture here, so no OpenGL context is needed.
class CResourceManagerTest : public ResourceTest
{
protected:
    CResourceManagerTest() { CImage::dontLoadDataHack = true; }

    std::vector<std::string> Listed(const std::string& prefix, const std::string& type)
    {
        std::vector<std::string> names;
        mCache->GetAllStartingWith(prefix, type, names);
        return names;
    }
};

TEST_F(CResourceManagerTest, SameNameIsOneEntry)
{
    WriteImage("data/one/a.png", 1, 1);
    const unsigned long long key = mCache->LoadImage("data/one/a.png", 0);
    EXPECT_EQ(key, StringUtils::GetStringHash("data/one/a.png"));
    // The second load is a hit: it returns the same key and adds no entry, which the single name
    // in the listing below confirms.
    EXPECT_EQ(mCache->LoadImage("data/one/a.png", 0), key);
    CImage* image = mCache->GetImage("data/one/a.png");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(mCache->GetImage(key), image);
    EXPECT_EQ(image->mName, "data/one/a.png");
    EXPECT_EQ(Listed("data/one/", "sf::Image"), std::vector<std::string>{"data/one/a.png"});
}

TEST_F(CResourceManagerTest, NamelessLoadsTakeTheNextEnumeratorValue)
{
    // The counter is static, so other tests may have moved it; setting it makes the keys below
    // exact. The value set is itself the first one handed out.
    System::Resource::CResourceManager::mResourceEnumerator = 4096;
    ResourceParams nameless;
    EXPECT_EQ(mCache->LoadResource<FakeResource>(nameless, 0), 4096u);
    EXPECT_EQ(nameless.count("name"), 1u);  // read through the subscript
    // An empty name counts as no name, so this load takes a number too instead of the hash of an
    // empty string.
    ResourceParams alsoNameless{{"name", ""}};
    EXPECT_EQ(mCache->LoadResource<FakeResource>(alsoNameless, 0), 4097u);
    ResourceParams failing{{"fail", "yes"}};
    EXPECT_EQ(mCache->LoadResource<FakeResource>(failing, 0), 0u);
    ResourceParams next;
    EXPECT_EQ(mCache->LoadResource<FakeResource>(next, 0), 4099u);  // the failure used up 4098
}

TEST_F(CResourceManagerTest, FailedLoadIsTriedAgain)
{
    const std::string err = StderrOf([&] {
        EXPECT_EQ(mCache->GetImage("data/late.png"), nullptr);
        // A failure leaves no entry behind, so the second request searches again and prints the
        // warning again, hence the count of 2.
        EXPECT_EQ(mCache->GetImage("data/late.png"), nullptr);
    });
    EXPECT_EQ(CountOf(err, "WARNING: file data/late.png not found in files or VFS. Continuing happily...\n"), 2);

    WriteImage("data/late.png", 1, 1);
    // The same name now loads, with no drop needed in between.
    EXPECT_NE(mCache->GetImage("data/late.png"), nullptr);
}

TEST_F(CResourceManagerTest, HitIsNotCheckedForKindButGetsAnswerNoWrongType)
{
    WriteImage("data/kind.png", 1, 1);
    const unsigned long long key = mCache->LoadImage("data/kind.png", 0);
    ASSERT_NE(key, 0u);
    CImage* image = mCache->GetImage(key);

    EXPECT_EQ(mCache->LoadSound("data/kind.png", 0), key);  // a hit, nothing loaded
    const std::string err = StderrOf([&] {
        // The Get calls do compare the kind, both by name and by key, and each refusal prints one
        // message.
        EXPECT_EQ(mCache->GetSound("data/kind.png"), nullptr);
        EXPECT_EQ(mCache->GetSound(key), nullptr);
    });
    EXPECT_EQ(CountOf(err, "is a sf::Image, not the kind asked for"), 2);
    // The wrong requests neither replaced nor dropped the image.
    EXPECT_EQ(mCache->GetImage("data/kind.png"), image);
}

TEST_F(CResourceManagerTest, DroppedNamesAreSkippedAndReloadsListedAgain)
{
    const std::string a = "data/maps/themes/a.png", b = "data/maps/themes/b.png";
    WriteImage(a, 1, 1);
    WriteImage(b, 1, 1);
    mScratch.Write("data/maps/themes/c.atlas", "0 0 1 1\n");
    ASSERT_NE(mCache->LoadImage(a, 0), 0u);
    ASSERT_NE(mCache->LoadImage(b, 0), 0u);
    ASSERT_NE(mCache->LoadAtlas("data/maps/themes/c.atlas", 0), 0u);
    // Names come back in the order they were loaded, filtered by the text that GetType returns,
    // which is why the atlas in the same directory is absent here.
    EXPECT_EQ(Listed("data/maps/themes", "sf::Image"), (std::vector<std::string>{a, b}));
    EXPECT_EQ(Listed("data/maps/themes", "CImageAtlas"), std::vector<std::string>{"data/maps/themes/c.atlas"});
    EXPECT_TRUE(Listed("data/maps/doodahs/", "sf::Image").empty());

    // Dropping a name that was never loaded has no effect on the others.
    mCache->DropResource("data/never-loaded.png");
    EXPECT_EQ(Listed("data/maps/themes", "sf::Image").size(), 2u);

    mCache->DropResource(a);
    // A key alone cannot bring a resource back, so this stays null; asking by name, as done below,
    // loads the file again.
    EXPECT_EQ(mCache->GetImage(StringUtils::GetStringHash(a)), nullptr);
    EXPECT_EQ(Listed("data/maps/themes", "sf::Image"), std::vector<std::string>{b});
    ASSERT_NE(mCache->GetImage(a), nullptr);
    // Reloading a adds its name at the end, and its first entry, skipped while a was dropped,
    // counts again. The result is a, b, a, so callers can meet a name twice.
    EXPECT_EQ(Listed("data/maps/themes", "sf::Image"), (std::vector<std::string>{a, b, a}));
}

TEST_F(CResourceManagerTest, DropsByGroup)
{
    WriteImage("data/g7.png", 1, 1);
    WriteImage("data/g0.png", 1, 1);
    ResourceParams seven{{"name", "data/g7.png"}}, zero{{"name", "data/g0.png"}};
    // The second argument is the group, which the resource keeps in mGid.
    const unsigned long long key7 = mCache->LoadImage(seven, 7), key0 = mCache->LoadImage(zero, 0);
    ASSERT_NE(mCache->GetImage(key7), nullptr);
    EXPECT_EQ(mCache->GetImage(key7)->mGid, 7);

    // No resource belongs to group 3, so this must leave both images in place.
    mCache->DropResourcesByGid(3);
    EXPECT_NE(mCache->GetImage(key7), nullptr);
    mCache->DropResourcesByGid(7);
    EXPECT_EQ(mCache->GetImage(key7), nullptr);
    // Group 0 is not touched by dropping group 7; only Clear removes this image.
    EXPECT_NE(mCache->GetImage(key0), nullptr);
    mCache->Clear();
    EXPECT_EQ(mCache->GetImage(key0), nullptr);
}

// The type attribute of the root element alone picks the class. Each file holds a radius, plus a
// HUD element for the player, which is enough to load without raising the error count.
TEST_F(CResourceManagerTest, TemplateClassComesFromTheRootType)
{
    const std::pair<const char*, const char*> kinds[] = {
        {"lair", "CLairTemplate"},   {"enemy", "CEnemyTemplate"},   {"npc", "CNPCTemplate"},
        {"bullet", "CBulletTemplate"}, {"wall", "CWallTemplate"},   {"player", "CPlayerTemplate"},
        {"loot", "CLootTemplate"},   {"door", "CDoorTemplate"},     {"obstacle", "CObstacleTemplate"},
        {"hook", "CHookTemplate"},
    };
    // Taken before the loop and compared after it, so a load that succeeds but counts an error on
    // the way is caught as well.
    const int errors = mCache->GetErrorCount();
    for (const auto& [type, className] : kinds) {
        const std::string name = std::string("data/physicals/") + type + ".xml";
        // A player template needs its HUD element.
        const std::string hud = std::string(type) == "player" ? "<hud/>" : "";
        mScratch.Write(name, std::string("<root type=\"") + type + "\"><radius min=\"1\" max=\"2\"/>" + hud + "</root>");
        CPhysicalTemplate* loaded = mCache->GetPhysicalTemplate(name);
        ASSERT_NE(loaded, nullptr) << type;
        EXPECT_EQ(loaded->GetType(), className);
        EXPECT_EQ(loaded->mName, name);
    }
    EXPECT_EQ(mCache->GetErrorCount(), errors);

    std::remove("data/physicals/door.xml");  // a hit does not read the file again
    EXPECT_EQ(mCache->LoadPhysicalTemplate("data/physicals/door.xml", 0),
              StringUtils::GetStringHash("data/physicals/door.xml"));
}

namespace {

// A kind the cache has never heard of, told to it the way the owners tell theirs.
class CTestStatueTemplate : public CPhysicalTemplate
{
public:
    using CPhysicalTemplate::Load;
    std::string GetType() override { return "CTestStatueTemplate"; }
    // Declaring this overload hides the other Load overloads of the base class, which the using
    // line above brings back. The root type is all it asks of the file.
    bool Load(CXml& xml) override { return HasRootType(xml, "statue"); }
    CPhysical* Create(const std::wstring&) override { return nullptr; }
    bool CoreMapObject() const override { return false; }
};

}  // namespace

TEST_F(CResourceManagerTest, RegisteredTemplateKindLoadsWithoutAChangeToTheCache)
{
    mScratch.Write("data/physicals/statue.xml", "<root type=\"statue\"/>");
    mScratch.Write("data/physicals/notes.xml", "<root type=\"notes\"/>");
    // Before registration "statue" is an unknown root type, so the load fails. Nothing is
    // remembered of that failure, and the same file loads further down.
    EXPECT_EQ(mCache->LoadPhysicalTemplate("data/physicals/statue.xml", 0), 0u);
    // Read after the failure above, which counts as an error; taken earlier, the final comparison
    // would be off by one.
    const int errors = mCache->GetErrorCount();
    // The cache is given the root type and a function that makes an empty resource of the matching
    // class.
    mCache->RegisterTemplateKind("statue", &System::Resource::MakeResource<CTestStatueTemplate>);
    // Marks a root type as known but not a template: loading it still gives 0, but no longer
    // counts as an error.
    mCache->RegisterNonTemplateType("notes");
    CPhysicalTemplate* statue = mCache->GetPhysicalTemplate("data/physicals/statue.xml");
    ASSERT_NE(statue, nullptr);
    EXPECT_EQ(statue->GetType(), "CTestStatueTemplate");
    EXPECT_EQ(mCache->LoadPhysicalTemplate("data/physicals/notes.xml", 0), 0u);
    EXPECT_EQ(mCache->GetErrorCount(), errors);  // refused quietly
}

TEST_F(CResourceManagerTest, TemplateFailures)
{
    // file contents | counted as an error
    const std::pair<const char*, bool> cases[] = {
        {"<root type=\"droplist\"/>", false},
        {"<root type=\"ability-tree\"/>", false},
        {"<root type=\"trigger-effects\"/>", false},
        {"<root type=\"bogus\"/>", true},
        {"<root/>", true},
        {"<root type=\"enemy\"", true},  // malformed
        {"<map type=\"enemy\"/>", true},
    };
    // Every round reuses one file name, which works only because a failed load leaves nothing in
    // the cache; a hit would return the earlier result without reading the new contents.
    for (const auto& [contents, counted] : cases) {
        mScratch.Write("data/physicals/t.xml", contents);
        const int errors = mCache->GetErrorCount();
        const std::string err = StderrOf([&] {
            EXPECT_EQ(mCache->LoadPhysicalTemplate("data/physicals/t.xml", 0), 0u) << contents;
        });
        // The first three root types are known to belong to other kinds of file and fail without
        // being counted. An unknown or absent type, malformed XML or a different root element adds
        // exactly one error and one message.
        EXPECT_EQ(mCache->GetErrorCount(), errors + (counted ? 1 : 0)) << contents;
        EXPECT_EQ(CountOf(err, "ERROR: Resource data/physicals/t.xml not found\n"), counted ? 1 : 0) << contents;
    }
    EXPECT_EQ(mCache->GetPhysicalTemplate("data/physicals/t.xml"), nullptr);
}

TEST_F(CResourceManagerTest, MapsAndAbilitiesCheckTheirRoot)
{
    CImage::dontLoadDataHack = true;
    WriteImage("data/maps/g.png", 1, 1);
    // The smallest useful map: one tile wide and high, its single tile "aa" being the code that
    // the tiletype declares.
    mScratch.Write("data/maps/m.xml", "<map><version>3</version><width>1</width><height>1</height>"
                                      "<tiletype code=\"aa\" image=\"data/maps/g.png\"/><tiles>aa</tiles></map>");
    mScratch.Write("data/maps/not.xml", "<root type=\"map\"/>");
    mScratch.Write("data/abilities/a.xml", "<root type=\"ability\" class=\"bullet\"/>");
    mScratch.Write("data/abilities/not.xml", "<root type=\"enemy\"/>");
    StderrCapture captured;
    ASSERT_NE(mCache->GetMap("data/maps/m.xml"), nullptr);
    EXPECT_EQ(mCache->GetMap("data/maps/m.xml")->GetType(), "CMap");
    // A type of "map" is not enough, the root element itself has to be map. Abilities are the
    // other way round: their root element is root, and its type is what decides.
    EXPECT_EQ(mCache->GetMap("data/maps/not.xml"), nullptr);
    ASSERT_NE(mCache->GetAbility("data/abilities/a.xml"), nullptr);
    EXPECT_EQ(mCache->GetAbility("data/abilities/a.xml")->GetType(), "CAbility");
    EXPECT_EQ(mCache->GetAbility("data/abilities/not.xml"), nullptr);
    mCache->DropResource("data/maps/m.xml");
    const std::string err = captured.Take();
    // Two maps were made, one for m.xml and one for the refused not.xml; the second request for
    // m.xml was a hit. One was dropped when its load failed, the other by DropResource.
    EXPECT_EQ(CountOf(err, "CMap::CMap()\n"), 2);
    EXPECT_EQ(CountOf(err, "CMap::Drop()\n"), 2);  // the failed load's map is dropped too
}

// A map, an ability or a template is one resource per file: another spelling
// of its path (".", "..", absolute, a link) finds it, and drops it.
TEST_F(CResourceManagerTest, OneFileIsOneResourceHoweverItsNameIsSpelt)
{
    CImage::dontLoadDataHack = true;
    WriteImage("data/maps/g.png", 1, 1);
    mScratch.Write("data/maps/m.xml", "<map><version>3</version><width>1</width><height>1</height>"
                                      "<tiletype code=\"aa\" image=\"data/maps/g.png\"/><tiles>aa</tiles></map>");
    mScratch.Write("data/abilities/a.xml", "<root type=\"ability\" class=\"bullet\"/>");
    mScratch.Write("data/physicals/door.xml", "<root type=\"door\"/>");
    // The link lies outside data/maps, so neither the directory nor the file name hints that it
    // leads to the same map.
    std::filesystem::create_symlink(mScratch / "data/maps/m.xml", mScratch / "alias.xml");
    StderrCapture captured;
    Map::CMap* map = mCache->GetMap("data/maps/m.xml");
    ASSERT_NE(map, nullptr);
    // In turn: dot segments, a doubled slash, an absolute path and a symbolic link. Each has to
    // return the very same pointer, not just an equal map.
    for (const std::string& spelt : {std::string("./data/maps/../maps/m.xml"), std::string("data//maps/./m.xml"),
                                     mScratch / "data/maps/m.xml", std::string("alias.xml")})
        EXPECT_EQ(mCache->GetMap(spelt), map) << spelt;
    CAbility* ability = mCache->GetAbility("data/abilities/a.xml");
    ASSERT_NE(ability, nullptr);
    EXPECT_EQ(mCache->GetAbility("data/abilities/../abilities/a.xml"), ability);
    CPhysicalTemplate* door = mCache->GetPhysicalTemplate("data/physicals/door.xml");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(mCache->GetPhysicalTemplate(mScratch / "data/physicals/./door.xml"), door);
    // The keys agree as well, so code that holds on to a key does not depend on the spelling used
    // to load it.
    EXPECT_EQ(mCache->LoadPhysicalTemplate("./data/physicals/door.xml", 0),
              mCache->LoadPhysicalTemplate("data/physicals/door.xml", 0));

    // Dropped by a spelling that was never used to load it.
    mCache->DropResource(mScratch / "data/maps/./m.xml");
    const std::string err = captured.Take();
    // One construction and one drop in all: a second map made for some other spelling would raise
    // the first count, and a drop that missed would leave the second at 0.
    EXPECT_EQ(CountOf(err, "CMap::CMap()\n"), 1) << err;
    EXPECT_EQ(CountOf(err, "CMap::Drop()\n"), 1) << err;
    EXPECT_EQ(Listed("data/maps/", "CMap"), std::vector<std::string>{});
}

// What a name resolved to is kept, but never past a change of the file it
// leads to: a link turned to another file, a file saved in place of a link.
TEST_F(CResourceManagerTest, ANameServesTheFileItLeadsToNowAfterALinkChanged)
{
    // Both files have the same contents, so only the pointers can tell which one was served.
    mScratch.Write("data/physicals/a/door.xml", "<root type=\"door\"/>");
    mScratch.Write("data/physicals/b/door.xml", "<root type=\"door\"/>");
    const std::string link = mScratch / "data/physicals/now";
    // A relative link target is resolved from the directory of the link, so this leads to
    // data/physicals/a.
    std::filesystem::create_directory_symlink("a", link);
    const std::string fileLink = mScratch / "data/physicals/lnk.xml";
    std::filesystem::create_symlink("a/door.xml", fileLink);
    StderrCapture captured;
    CPhysicalTemplate* a = mCache->GetPhysicalTemplate("data/physicals/a/door.xml");
    CPhysicalTemplate* b = mCache->GetPhysicalTemplate("data/physicals/b/door.xml");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Everything below rests on the two being separate resources.
    ASSERT_NE(a, b);
    // This first use of the linked names gives the cache a chance to keep what they resolve to,
    // which the changes below then make stale.
    EXPECT_EQ(mCache->GetPhysicalTemplate("data/physicals/now/door.xml"), a);
    EXPECT_EQ(mCache->GetPhysicalTemplate("data/physicals/lnk.xml"), a);
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink("b", link);
    // The name is spelt as before, but its link now leads to b, and b is already loaded, so that
    // same object has to come back.
    EXPECT_EQ(mCache->GetPhysicalTemplate("data/physicals/now/door.xml"), b);
    // As the game's own save-map does: a file of its own renamed over the link.
    mScratch.Write("data/physicals/lnk.xml.new", "<root type=\"door\"/>");
    // Renaming replaces the link itself and not the file it points to, so lnk.xml becomes a
    // regular file and a/door.xml stays as it was.
    std::filesystem::rename(fileLink + ".new", fileLink);
    CPhysicalTemplate* own = mCache->GetPhysicalTemplate("data/physicals/lnk.xml");
    ASSERT_NE(own, nullptr);
    // The new file is a resource of its own, neither the one the link used to lead to nor the
    // other door.
    EXPECT_NE(own, a);
    EXPECT_NE(own, b);
    captured.Take();
}

}  // namespace

// The map file: what the reader takes with its defaults, what it refuses, what
// the writer writes, and that a written map reads back the same.
#include "Map/CMap.h"

#include "../Support/FullDisk.h"
#include "../Support/SourceDir.h"
#include "../Support/StderrCapture.h"
#include "Map/CDoodahDescriptor.h"
#include "Map/CMapObjectDescriptor.h"
#include "Map/CRegionDescriptor.h"
#include "Map/CTile.h"
#include "MapTestSupport.h"

#include <filesystem>

namespace {

// Map texts go in through Read or the cache, and the tests look at the map that comes back: its
// descriptors and tiles for what was taken, and Text, its written form, for what a save would
// hold. A refused text shows as a null map, with the reason read from the console's last line or
// from stderr. ExpectRoundTrip joins both halves by loading a map, saving it under the scratch
// directory and loading that copy. Saves to disk also go to the scratch directory, where the old
// file's bytes show whether it was replaced or kept.
class CMapFileTest : public MapTest
{
protected:
    // Reads the text, writes it out and reads that back: both writings must agree.
    void ExpectRoundTrip(const std::string& path)
    {
        Map::CMap* first = mCache->GetMap(path);
        // A failed ASSERT leaves only this helper, not the test that called it, so a loop over
        // many maps goes on with the next one.
        ASSERT_NE(first, nullptr) << path;
        const std::string copy = mScratch / "copy.xml";
        ASSERT_TRUE(first->Save(copy));
        Map::CMap* second = mCache->GetMap(copy);
        ASSERT_NE(second, nullptr) << path;
        // Two equal texts can't show a field that the reader drops, since it would be absent from
        // both. That is why the test of every field also checks the values and the written pieces
        // one by one.
        EXPECT_EQ(Text(*second), Text(*first)) << path;
        // Each call saves to the same copy.xml. If the cache kept this entry, the next call could
        // get the previous map's copy and compare the wrong text.
        mCache->DropResource(copy);
    }

    // The console's last line.
    static std::wstring LastConsoleLine()
    {
        const auto& lines = CConsole::GetSingleton()->GetOutputLines();
        // back() on an empty list is undefined, so a console without output gives an empty string.
        return lines.empty() ? std::wstring() : lines.back();
    }
};

// Every element and attribute the reader knows, with values that are not defaults.
const char* const kEveryField =
    "<max-living-monsters>0</max-living-monsters>"
    "<objtype code=\"wa\" file=\"data/physicals/wall.xml\"/>"
    "<obj code=\"wa\" name=\"boss &quot;one&quot; &amp; co\" x=\"2.5\" y=\"1\" rot=\"90\" trigger-radius=\"4.5\" "
    "trigger-ai=\"guard\" trigger-playlist=\"boss\"><perm-effect><heal amount=\"3\"/></perm-effect></obj>"
    "<obj code=\"zz\" templateFile=\"data/physicals/wall.xml\" x=\"1\" y=\"2\"/>"
    "<region name=\"exit\" x=\"3\" y=\"0.5\" rot=\"180\" scale=\"2\"><next-map>data/maps/b.xml</next-map>"
    "<next-map-region>entry</next-map-region><cond type=\"is\"><flag name=\"open\"/></cond></region>"
    "<region name=\"spot\" x=\"1\" y=\"1\"><effect-on-enter><heal amount=\"1\"/></effect-on-enter></region>"
    "<sprite file=\"data/t/grass.png\" x=\"0.25\" y=\"3\" z=\"background\" rot=\"12.5\" scale=\"0.333333\" "
    "animname=\"sway\"/>";

TEST_F(CMapFileTest, ReadsEveryFieldAndWritesItBackTheSame)
{
    Map::CMap* map = Read("data/maps/full.xml", MapText(4, 3, kEveryField));
    ASSERT_NE(map, nullptr);
    // Zero is a value of its own here and must not be taken for a missing element, whose default
    // is 99999.
    EXPECT_EQ(map->GetMaxLivingMonsters(), 0);
    ASSERT_EQ(map->GetObjectDescriptors().size(), 2u);
    const Map::CMapObjectDescriptor& boss = *map->GetObjectDescriptors()[0];
    // The entities are decoded on reading; the written text further down must hold them escaped
    // again, or the saved file would not be valid XML.
    EXPECT_EQ(boss.mName, "boss \"one\" & co");
    EXPECT_EQ(boss.mRot, 90);
    EXPECT_FLOAT_EQ(boss.mTriggerRadius, 4.5f);
    EXPECT_EQ(boss.mTriggerAI, "guard");
    EXPECT_EQ(boss.mTriggerPlaylist, "boss");
    // The child elements, printed as the template's parameters read them.
    EXPECT_EQ(boss.mParams, "<perm-effect>\n\t<heal amount=\"3\"/>\n</perm-effect>\n");
    // An unknown code with a template file: that template and an empty code.
    const Map::CMapObjectDescriptor& byFile = *map->GetObjectDescriptors()[1];
    EXPECT_EQ(byFile.mCode, "");
    EXPECT_EQ(byFile.mParams, "");
    // Comparing pointers shows that the object uses the very template the cache hands out for this
    // path, not a second one with the same content.
    EXPECT_EQ(byFile.mTemplate, mCache->GetPhysicalTemplate("data/physicals/wall.xml"));
    ASSERT_EQ(map->GetRegionDescriptors().size(), 2u);
    const Map::CRegionDescriptor& exit = *map->GetRegionDescriptors()[0];
    EXPECT_EQ(exit.mNextMap, "data/maps/b.xml");
    EXPECT_EQ(exit.mNextMapRegion, "entry");
    EXPECT_FLOAT_EQ(exit.mScale, 2.0f);
    EXPECT_FLOAT_EQ(exit.mRot, 180.0f);
    // The second region gives no scale, so it gets 1, while the first keeps its 2.
    EXPECT_FLOAT_EQ(map->GetRegionDescriptors()[1]->mScale, 1.0f);
    ASSERT_EQ(map->GetDoodahDescriptors().size(), 1u);
    EXPECT_EQ(map->GetDoodahDescriptors()[0]->mLayer, Map::CDoodahDescriptor::LAYER_BACKGROUND);
    EXPECT_EQ(map->GetDoodahDescriptors()[0]->mAnimName, "sway");

    const std::string text = Text(*map);
    // The pieces are searched for one at a time, so the order of elements and attributes is left
    // open. The index attribute does not occur in kEveryField, and 0.333333 shows that six
    // decimals survive being held as a number and printed again.
    for (const char* kept : {"<max-living-monsters>0</max-living-monsters>", "name=\"boss &quot;one&quot; &amp; co\"",
                             "templateFile=\"data/physicals/wall.xml\"", "trigger-radius=\"4.5\"",
                             "trigger-ai=\"guard\"", "trigger-playlist=\"boss\"", "<heal amount=\"3\"/>",
                             "<cond type=\"is\">", "<effect-on-enter>", "animname=\"sway\"", "scale=\"0.333333\"",
                             "rot=\"12.5\"", "index=\"0\""})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    ExpectRoundTrip("data/maps/full.xml");
}

TEST_F(CMapFileTest, EveryShippedMapReadsBackTheSame)
{
    // The paths below are relative. With the source directory as the working directory they name
    // the shipped maps instead of files the other tests put in the scratch directory.
    ScopedWorkingDir source(SourceDir());
    int maps = 0;
    for (const auto& entry : std::filesystem::directory_iterator("data/maps")) {
        if (entry.path().extension() != ".xml")
            continue;
        ++maps;
        ExpectRoundTrip("data/maps/" + entry.path().filename().string());
    }
    // Without a lower bound the test would pass on a directory with no map in it, having compared
    // nothing.
    EXPECT_GE(maps, 2);
    std::filesystem::remove(mScratch / "copy.xml");
}

TEST_F(CMapFileTest, DefaultsOfMissingValues)
{
    Map::CMap* map = Read("data/maps/d.xml", MapText(3, 2, "<region/><region/><sprite file=\"data/t/grass.png\"/>"
                                                           "<obj code=\"\" templateFile=\"data/physicals/wall.xml\"/>"));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetMaxLivingMonsters(), 99999);
    const Map::CRegionDescriptor& first = *map->GetRegionDescriptors()[0];
    const Map::CRegionDescriptor& second = *map->GetRegionDescriptors()[1];
    // The name is built from the number the descriptor reports, so the test does not depend on
    // where the numbering starts. If the first region is number 7 it is called "region7", and the
    // next one in the file is number 8.
    EXPECT_EQ(first.mName, "region" + std::to_string(first.GetNumber()));
    EXPECT_EQ(second.GetNumber(), first.GetNumber() + 1);
    EXPECT_FLOAT_EQ(first.mScale, 1.0f);
    const Map::CDoodahDescriptor& sprite = *map->GetDoodahDescriptors()[0];
    EXPECT_EQ(sprite.mLayer, Map::CDoodahDescriptor::LAYER_ON_GROUND);
    // A sprite without a scale gets 0, unlike a region, which gets 1.
    EXPECT_FLOAT_EQ(sprite.mScale, 0.0f);

    const std::string text = Text(*map);
    // Defaults are not treated alike on writing: the monster limit is left out, while the sprite's
    // layer and the object's empty code and zero position are written in full.
    EXPECT_EQ(text.find("max-living-monsters"), std::string::npos);
    EXPECT_NE(text.find("z=\"onground\""), std::string::npos);
    EXPECT_NE(text.find("<obj code=\"\" x=\"0\" y=\"0\" templateFile"), std::string::npos) << text;
    // Rows of three codes, each followed by a blank.
    EXPECT_NE(text.find("\t<tiles>\n\t\tgr gr gr \n\t\tgr gr gr \n\t</tiles>\n"), std::string::npos) << text;
}

TEST_F(CMapFileTest, NinetyNineThousandNineHundredNinetyNineIsNotWritten)
{
    Map::CMap* map = Read("data/maps/m.xml", MapText(1, 1, "<max-living-monsters>99999</max-living-monsters>"));
    ASSERT_NE(map, nullptr);
    // The writer goes by the value, not by whether the element was in the file. Nothing is lost,
    // because a map without the element reads as 99999 again.
    EXPECT_EQ(Text(*map).find("max-living-monsters"), std::string::npos);
}

TEST_F(CMapFileTest, TilesTakeTheirTypeAndTheLastCodeFillsAShortList)
{
    std::string text = MapText(3, 1);
    // The nine characters are the row's three codes with their blanks. Two codes take their place,
    // so the list is one short for the three tiles: the first gets "di", the second "zz", and the
    // third repeats "zz".
    text.replace(text.find("gr gr gr "), 9, "di zz");
    Map::CMap* map = Read("data/maps/t.xml", text);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->GetMapTiles().size(), 3u);
    EXPECT_EQ(map->GetMapTiles()[0]->GetCode(), "di");
    // An unknown code keeps its code and is drawn with the first tile type.
    EXPECT_EQ(map->GetMapTiles()[1]->GetCode(), "zz");
    EXPECT_EQ(map->GetMapTiles()[2]->GetCode(), "zz");
}

// One row of the table of refusals; what is only the label printed when a check fails.
struct SBrokenMap
{
    const char* what;
    std::string text;
    std::wstring message;  // the console's last line; empty for a silent refusal
};

TEST_F(CMapFileTest, BrokenMapsAreRefusedWithTheirMessage)
{
    const std::string name = "data/maps/broken.xml";
    std::string version2 = MapText(1, 1);
    // Ten characters cover the opening tag and the digit, so the closing tag stays and only the
    // number changes.
    version2.replace(version2.find("<version>3"), 10, "<version>2");
    std::string version4 = MapText(1, 1);
    version4.replace(version4.find("<version>3"), 10, "<version>4");
    // A header of the size with one tile: the size alone must be refused, before any tile is made.
    const auto Sized = [](const char* width, const char* height) {
        return std::string("<map><version>3</version><width>") + width + "</width><height>" + height +
               "</height><tiletype code=\"gr\" image=\"data/t/grass.png\"/><tiles>gr</tiles></map>";
    };
    std::string noVersion = MapText(1, 1);
    // The twenty characters are the whole element. A missing version reads as 0, which is the
    // number the expected message names.
    noVersion.erase(noVersion.find("<version>3</version>"), 20);

    // The sizes probe different limits. 4097 x 1 is few tiles but too wide, and 2048 x 1024 has
    // shorter sides but 2097152 tiles. 46341 squared is 2147488281, just past the largest 32-bit
    // int, and 65536 x 65537 wraps to 65536 in 32 bits, so a product taken in that width would
    // look negative or small. Among the scales, nan compares false with every number, so a plain
    // "greater than the limit" check would let it through.
    const std::vector<SBrokenMap> cases = {
        {"version 2", version2, L"Invalid map version (2, expected 3) for map " + std::wstring(name.begin(), name.end())},
        {"version 4", version4, L"Invalid map version (4, expected 3) for map data/maps/broken.xml"},
        {"no version", noVersion, L"Invalid map version (0, expected 3) for map data/maps/broken.xml"},
        {"no tiles", "<map><version>3</version><width>1</width><height>1</height>"
                     "<tiletype code=\"gr\" image=\"data/t/grass.png\"/></map>",
         L"failed to load tiles for map data/maps/broken.xml"},
        {"no tile types", "<map><version>3</version><width>1</width><height>1</height><tiles>gr</tiles></map>",
         L"map data/maps/broken.xml has tiles but no tile types"},
        {"no size", "<map><version>3</version><tiletype code=\"gr\" image=\"data/t/grass.png\"/><tiles/></map>",
         L"Invalid map size (0 x 0) for map data/maps/broken.xml"},
        {"missing tile image", MapText(1, 1, "<tiletype code=\"xx\" image=\"data/t/none.png\"/>"),
         L"Cannot load tile image: data/t/none.png"},
        {"missing template", MapText(1, 1, "<objtype code=\"aa\" file=\"data/physicals/none.xml\"/>"),
         L"Cannot load object template file: data/physicals/none.xml"},
        {"unknown object", MapText(1, 1, "<obj code=\"zz\" x=\"1\" y=\"1\"/>"),
         L"map data/maps/broken.xml: object \"zz\" has no type or template"},
        {"too wide", Sized("4097", "1"), L"Map data/maps/broken.xml is too large: 4097 x 1 tiles"},
        {"46341 squared", Sized("46341", "46341"), L"Map data/maps/broken.xml is too large: 46341 x 46341 tiles"},
        {"65536 x 65537", Sized("65536", "65537"), L"Map data/maps/broken.xml is too large: 65536 x 65537 tiles"},
        {"too many tiles", Sized("2048", "1024"), L"Map data/maps/broken.xml is too large: 2048 x 1024 tiles"},
        {"another root", "<root type=\"map\"/>", L"Cannot read map data/maps/broken.xml: no \"map\" root element"},
        // Scales the scene index is not given, in a map or a save's copy of it.
        {"region scale -1e30", MapText(1, 1, "<region x=\"0.5\" y=\"0.5\" scale=\"-1e30\"/>"),
         L"Map data/maps/broken.xml: a region of scale -1e30 is refused"},
        {"region scale 4097", MapText(1, 1, "<region scale=\"4097\"/>"),
         L"Map data/maps/broken.xml: a region of scale 4097 is refused"},
        {"sprite scale 1e30", MapText(1, 1, "<sprite file=\"data/t/grass.png\" scale=\"1e30\"/>"),
         L"Map data/maps/broken.xml: a sprite of scale 1e30 is refused"},
        {"region scale nan", MapText(1, 1, "<region scale=\"nan\"/>"),
         L"Map data/maps/broken.xml: a region of scale nan is refused"},
        {"sprite scale -inf", MapText(1, 1, "<sprite file=\"data/t/grass.png\" scale=\"-inf\"/>"),
         L"Map data/maps/broken.xml: a sprite of scale -inf is refused"},
        {"sprite scale Infinity", MapText(1, 1, "<sprite file=\"data/t/grass.png\" scale=\"Infinity\"/>"),
         L"Map data/maps/broken.xml: a sprite of scale Infinity is refused"},
    };
    for (const SBrokenMap& c : cases) {
        // The dash marks the start of the case. A refusal that prints nothing leaves it as the
        // last line, instead of the previous case's message, which could otherwise be taken for
        // this one's.
        CConsole::GetSingleton()->Printf(L"-");
        Quietly([&] { EXPECT_EQ(Read(name, c.text), nullptr) << c.what; });
        // Only the last line is compared, so the expected message must also be the final one: a
        // more general message printed after it fails the case.
        EXPECT_EQ(LastConsoleLine(), c.message.empty() ? L"-" : c.message) << c.what;
    }
}

// Refused by the reader before it is parsed: the map says why, not that it has no root.
TEST_F(CMapFileTest, AMapTheReaderRefusesSaysWhy)
{
    std::string deep = "<map>";
    for (int i = 0; i < 300; ++i)
        deep += "<a>";
    deep += "</map>";
    std::string printed;
    printed = StderrOf([&] { EXPECT_EQ(Read("data/maps/deep.xml", deep), nullptr); });
    EXPECT_NE(printed.find("Cannot read map data/maps/deep.xml: elements nested deeper than 256 levels (line 1)\n"),
              std::string::npos)
        << printed;
    // The general message about a missing root must not follow, as it would hide the real reason.
    EXPECT_EQ(printed.find("root element"), std::string::npos) << printed;
}

TEST_F(CMapFileTest, SavingReplacesTheOldFileAndLeavesNoTemporary)
{
    Map::CMap* map = Read("data/maps/s.xml", MapText(2, 2));
    ASSERT_NE(map, nullptr);
    // The target exists beforehand with other content, so the save has to replace a file and not
    // merely create one.
    const std::string target = mScratch.Write("out.xml", "old");
    ASSERT_TRUE(map->Save(target));
    // Comparing all bytes also catches remains of the old content and a file cut short.
    EXPECT_EQ(ReadBytes(target), Text(*map));
    EXPECT_FALSE(std::filesystem::exists(target + ".tmp"));
    // Save does not create missing directories; it returns false.
    EXPECT_FALSE(map->Save(mScratch / "missing/dir/out.xml"));
}

TEST_F(CMapFileTest, AFailedWriteKeepsTheOldFile)
{
    Map::CMap* map = Read("data/maps/s.xml", MapText(2, 2));
    ASSERT_NE(map, nullptr);
    const std::string target = mScratch.Write("out.xml", "old");
    Quietly([&] { EXPECT_TRUE(FailsOnAFullDisk([&] { return map->Save(target); })); });
    // The return value alone would not show damage: a writer that opened the target directly could
    // report the failure and still leave it empty or half written.
    EXPECT_EQ(ReadBytes(target), "old");
}

}  // namespace

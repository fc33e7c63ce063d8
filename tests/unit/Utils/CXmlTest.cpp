/*
 * Checks how an XML document is loaded from a file or from a string, and how its values, siblings
 * and source lines are then looked up. Most tests write a file into a scratch directory, open it
 * through the fixture, which returns what the constructor printed, and query the resulting object.
 * A failed load is expected to leave a usable object with a null root, so lookups fall back to
 * defaults instead of crashing. Warnings and errors are compared as whole texts in many places, so
 * their wording is part of what is tested.
 */
#include "Utils/CXml.h"

#include "../Support/ScratchDir.h"
#include "../Support/StderrCapture.h"
#include "CGameOptions.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Elements nested levels deep, each opened with the given start tag.
std::string Nested(size_t levels, const std::string& startTag = "<a>", const std::string& endTag = "</a>")
{
    std::string text;
    // All start tags come before all end tags, so the depth really reaches the given number of
    // levels. With "<a/>" and an empty end tag the same loops produce siblings at a single depth.
    for (size_t i = 0; i < levels; ++i)
        text += startTag;
    for (size_t i = 0; i < levels; ++i)
        text += endTag;
    return text;
}

const char kOptions[] =
    "<?xml version=\"1.0\"?>\n"
    "<root type=\"config\">\n"
    "  <!-- a comment between elements -->\n"
    "  <video width=\"1024\" height=\"\" depth=\"letters\" gap=\"12px\" scale=\"0.5\"/>\n"
    "  <stat aspect=\"maxhp\" bad=\"maxHP\" none=\"\"/>\n"
    "  <item n=\"1\"/><!-- between siblings --><other/><item n=\"2\"/><item n=\"3\"/>\n"
    "  <count>12</count>\n"
    "  <text name=\"a &amp; b &#261; &lt;\">  kept as written  </text>\n"
    "</root>\n"
    "<root type=\"second\"/>\n";

class CXmlTest : public ::testing::Test
{
protected:
    // The mod directory is static state; left set, it would redirect the file lookups of later
    // tests.
    void TearDown() override { CGameOptions::mModDir.clear(); }

    // Opens the file and returns what the constructor printed.
    std::string Open(const std::string& path, const std::string& root)
    {
        // Each call replaces the previous document, so node pointers taken from it must not be
        // used after the next Open.
        return StderrOf([&] { mXml = std::make_unique<CXml>(path, root); });
    }

    ScratchDir mDir;
    std::unique_ptr<CXml> mXml;
};

TEST_F(CXmlTest, ReadsAttributesWithDefaults)
{
    std::string log = Open(mDir.Write("options.xml", kOptions), "root");
    EXPECT_EQ(log, "Parsing XML file: " + mDir / "options.xml" + "\n");
    ASSERT_NE(mXml->GetRootNode(), nullptr);
    // A null node stands for the root element in GetString and GetChild.
    EXPECT_EQ(mXml->GetString(nullptr, "type"), "config");

    rapidxml::xml_node<char>* video = mXml->GetChild(nullptr, "video");
    const struct
    {
        const char* attribute;
        int expected;
    } ints[] = {{"width", 1024}, {"missing", 800}, {"Width", 800}, {"height", 800}, {"depth", 0}, {"gap", 12}};
    // An absent attribute, a name in the wrong case and an empty value all give the default 800.
    // Letters give 0 instead, and "12px" gives its leading number, 12.
    for (const auto& c : ints)
        EXPECT_EQ(mXml->GetInt(video, c.attribute, 800), c.expected) << c.attribute;
    EXPECT_FLOAT_EQ(mXml->GetFloat(video, "scale", 2.0f), 0.5f);
    EXPECT_FLOAT_EQ(mXml->GetFloat(video, "missing", 2.0f), 2.0f);
    EXPECT_EQ(mXml->GetString(video, "missing"), "");

    // These overloads take the name of a child of the root; when there is no such child the result
    // is the same as for a missing attribute.
    EXPECT_EQ(mXml->GetInt("video", "width", 800), 1024);
    EXPECT_EQ(mXml->GetInt("nothing", "width", 800), 800);
    EXPECT_EQ(mXml->GetString("nothing", "width"), "");
    EXPECT_FLOAT_EQ(mXml->GetFloat("video", "scale", 2.0f), 0.5f);
    // An empty attribute name reads the element's own text, here the 12 inside count.
    EXPECT_EQ(mXml->GetInt("count", "", 0), 12);
}

TEST_F(CXmlTest, TextAndEntities)
{
    Open(mDir.Write("options.xml", kOptions), "root");
    // Character references come out as UTF-8: 261 is 00100 000101 in binary, which gives the bytes
    // 0xC4 0x85.
    EXPECT_EQ(mXml->GetString("text", "name"), "a & b \xC4\x85 <");
    EXPECT_EQ(mXml->GetString("text", ""), "  kept as written  ");
}

TEST_F(CXmlTest, Aspects)
{
    Open(mDir.Write("options.xml", kOptions), "root");
    // A known name, an empty value and a missing attribute must all stay silent, although the last
    // two also give noAspect.
    StderrCapture known;
    EXPECT_EQ(mXml->GetAspect("stat", "aspect"), aMaxHP);
    EXPECT_EQ(mXml->GetAspect("stat", "none"), noAspect);
    EXPECT_EQ(mXml->GetAspect("stat", "missing"), noAspect);
    EXPECT_EQ(known.Take(), "");

    StderrCapture bad;
    // The name differs from the accepted "maxhp" only in case, so matching is case-sensitive, and
    // a failed match is reported with its file and line.
    EXPECT_EQ(mXml->GetAspect("stat", "bad"), noAspect);
    EXPECT_EQ(bad.Take(), "Failed to parse aspect: maxHP, in " + mDir / "options.xml" + ", line 5. Returning noAspect\n");
}

TEST_F(CXmlTest, ChildrenAndSiblingsSkipCommentsAndOtherNames)
{
    Open(mDir.Write("options.xml", kOptions), "root");
    std::vector<int> seen;
    for (auto* item = mXml->GetChild(nullptr, "item"); item; item = mXml->GetSibl(item, "item"))
        seen.push_back(mXml->GetInt(item, "n", 0));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // Unlike in GetChild, null does not mean the root here: it has no siblings, which also lets a
    // search loop end cleanly.
    EXPECT_EQ(mXml->GetSibl(nullptr, "item"), nullptr);
    EXPECT_EQ(mXml->GetChild(nullptr, "absent"), nullptr);
}

TEST_F(CXmlTest, ByteOrderMarkIsSkipped)
{
    Open(mDir.Write("bom.xml", std::string("\xEF\xBB\xBF") + kOptions), "root");
    EXPECT_EQ(mXml->GetInt("video", "width", 0), 1024);
}

TEST_F(CXmlTest, WrongRootLeavesEverythingMissing)
{
    std::string log = Open(mDir.Write("map.xml", "<map><video width=\"5\"/></map>"), "root");
    // A root of another name is no error: only the usual parsing line is printed, and the object
    // then behaves as if it were empty.
    EXPECT_EQ(log, "Parsing XML file: " + mDir / "map.xml" + "\n");
    EXPECT_EQ(mXml->GetRootNode(), nullptr);
    EXPECT_EQ(mXml->GetChild(nullptr, "video"), nullptr);
    EXPECT_EQ(mXml->GetInt("video", "width", 7), 7);
    EXPECT_EQ(mXml->GetString(nullptr, "width"), "");
    EXPECT_EQ(mXml->GetAspect("video", "width"), noAspect);
}

TEST_F(CXmlTest, FirstOfTwoRootsWins)
{
    Open(mDir.Write("options.xml", kOptions), "root");
    EXPECT_EQ(mXml->GetString(nullptr, "type"), "config");
}

TEST_F(CXmlTest, MissingFileIsReported)
{
    std::string path = mDir / "missing.xml";
    std::string log = Open(path, "root");
    // The parsing line is missing because it is printed only once the file could be opened.
    EXPECT_EQ(log, "ERROR while reading file " + path + ": cannot open file " + path + "\n");
    EXPECT_EQ(mXml->GetRootNode(), nullptr);
}

TEST_F(CXmlTest, MalformedFileIsReported)
{
    const char* broken[] = {"<root><a></root", "<root a=\"1></root>", "text only", "<root x=1/>", "<root>"};
    for (const char* text : broken) {
        std::string path = mDir.Write("broken.xml", text);
        std::string log = Open(path, "root");
        // A search with rfind from position 0 can match only at the start, so this is a prefix
        // test. The parser's own wording after the prefix is left open.
        EXPECT_EQ(log.rfind("Parsing XML file: " + path + "\nERROR while reading file " + path + ": ", 0), 0u)
            << text << "\n"
            << log;
        EXPECT_EQ(mXml->GetRootNode(), nullptr) << text;
    }
}

// Things that are not regular files are refused as files that cannot be
// opened, before a byte is read: a directory would throw from the read, a
// FIFO would block and /dev/zero would never end.
TEST_F(CXmlTest, OnlyRegularFilesAreRead)
{
    std::filesystem::create_directories(mDir.Path() / "dir.xml");
    ASSERT_EQ(mkfifo((mDir / "fifo.xml").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", mDir.Path() / "zero.xml");
    // A directory gets the plain message with no reason added, while the FIFO and the device are
    // called not regular. The device is reached through a symbolic link, so it is the link's
    // target that is judged.
    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {{"dir.xml", ""}, {"fifo.xml", " (not a regular file)"}, {"zero.xml", " (not a regular file)"}};
    for (const auto& c : cases) {
        const std::string path = mDir / c.name;
        EXPECT_EQ(Open(path, "root"), "ERROR while reading file " + path + ": cannot open file " + path + c.reason + "\n");
        EXPECT_EQ(mXml->GetRootNode(), nullptr) << c.name;
    }
}

TEST_F(CXmlTest, DeepNestingIsRefusedWithoutRecursing)
{
    // Each case: the text inside the root element and whether it must parse.
    const struct
    {
        std::string inner;
        bool parses;
    } cases[] = {
        {Nested(255), true},
        {Nested(60000), false},
        {Nested(60000, "<a/>", ""), true},                         // siblings, not nesting
        {Nested(60000, "<a x='/>' y=\"/>\">"), false},              // "/>" inside values closes nothing
        {"<!-- <a> -->" + Nested(60000, "<a><![CDATA[</a>]]>"), false},
        {Nested(60000, "<a>", "</a >"), false},
    };
    for (const auto& c : cases) {
        // The wrapping root adds one level, so Nested(255) comes to exactly the 256 levels
        // allowed. The byte order mark and the declaration come first, so the depth check has to
        // get past them too.
        const std::string path = mDir.Write("deep.xml", "\xEF\xBB\xBF<?xml version=\"1.0\"?><root>" + c.inner + "</root>");
        std::string log = Open(path, "root");
        // The inputs run to hundreds of thousands of characters, so only their beginning is
        // printed on failure.
        EXPECT_EQ(mXml->GetRootNode() != nullptr, c.parses) << c.inner.substr(0, 40) << "\n" << log.substr(0, 200);
        if (!c.parses) {
            EXPECT_NE(log.find("ERROR while reading file " + path + ": elements nested deeper than 256 levels"),
                      std::string::npos);
        }
    }

    StderrCapture captured;
    // The constructor that takes text directly must apply the same depth limit as the one that
    // reads a file.
    CXml text(Nested(100000));
    EXPECT_NE(captured.Take().find("nested deeper than 256 levels"), std::string::npos);
    EXPECT_EQ(text.GetRootNode(), nullptr);
}

// A text given in memory, larger than any offset the kernel gives a 32-bit
// program's stack from the top of its address space: the object, on the
// stack, must not take that room from the pointer's wrap.
TEST_F(CXmlTest, ALargeTextGivenInMemoryParsesWhereverTheObjectLies)
{
    const std::string text = "<root>" + std::string(size_t(16) << 20, ' ') + "<a v=\"1\"/></root>";
    CXml xml(text);
    ASSERT_NE(xml.GetRootNode(), nullptr) << xml.GetError();
    EXPECT_EQ(xml.GetInt("a", "v", 0), 1);
    EXPECT_EQ(xml.Where(xml.GetChild(nullptr, "a")), std::string(CXml::kInMemory) + ", line 1");
}

TEST_F(CXmlTest, ErrorsAndRefusalsNameTheirLine)
{
    const struct
    {
        std::string text;
        std::string line;
    } cases[] = {
        {"<root>\n<a>\n<b x=1/>\n</a></root>\n", " (line 3)"},
        // An open quote is noticed where the text ends.
        {"<root>\n  <a x=\"1/>\n</root>", " (line 3)"},
        {"<?xml version=\"1.0\"?>\n<root>\n" + Nested(300) + "</root>", " (line 3)"},
    };
    for (const auto& c : cases) {
        const std::string path = mDir.Write("broken.xml", c.text);
        const std::string log = Open(path, "root");
        EXPECT_EQ(mXml->GetRootNode(), nullptr) << c.text.substr(0, 40);
        ASSERT_FALSE(mXml->GetError().empty()) << c.text.substr(0, 40);
        // The place is the last part of the message, so only the tail is compared; this needs an
        // error at least as long as the expected suffix.
        EXPECT_EQ(mXml->GetError().substr(mXml->GetError().size() - c.line.size()), c.line) << mXml->GetError();
        EXPECT_NE(log.find("ERROR while reading file " + path + ": " + mXml->GetError() + "\n"), std::string::npos)
            << log;
    }
    // A successful load must leave the error text empty, which is how callers can tell the two
    // outcomes apart.
    Open(mDir.Write("options.xml", kOptions), "root");
    EXPECT_EQ(mXml->GetError(), "");
}

// Letters where a number belongs read as 0, and say so with the place.
TEST_F(CXmlTest, NumbersThatAreNoNumbersAreNamedWithFileAndLine)
{
    const std::string path = mDir.Write("options.xml", kOptions);
    Open(path, "root");
    rapidxml::xml_node<char>* video = mXml->GetChild(nullptr, "video");
    // Starting at -1 shows that the 0 checked below was really returned by GetInt and is neither a
    // leftover nor the default of 800.
    int depth = -1;
    EXPECT_EQ(StderrOf([&] { depth = mXml->GetInt(video, "depth", 800); }),
              "WARNING: " + path + ", line 4: attribute depth of <video> is `letters', not a number; it counts as 0\n");
    EXPECT_EQ(depth, 0);
    float scale = -1.0f;
    EXPECT_EQ(StderrOf([&] { scale = mXml->GetFloat(mXml->GetChild(nullptr, "text"), "", 3.0f); }),
              "WARNING: " + path + ", line 8: the text of <text> is `  kept as written  ', not a number; it counts as 0\n");
    EXPECT_EQ(scale, 0.0f);
    // Blank, missing and leading numbers are no complaint.
    EXPECT_EQ(StderrOf([&] {
                  EXPECT_EQ(mXml->GetInt(video, "height", 800), 800);
                  EXPECT_EQ(mXml->GetInt(video, "missing", 800), 800);
                  EXPECT_EQ(mXml->GetInt(video, "gap", 800), 12);
              }),
              "");
    EXPECT_EQ(mXml->Where(video), path + ", line 4");
    // Without a node there is no line to name, so the path stands alone.
    EXPECT_EQ(mXml->Where(nullptr), path);

    CXml text("<root>\n<a/>\n</root>");
    EXPECT_EQ(text.Where(text.GetChild(nullptr, "a")), "*runtime*, line 2");
}

TEST_F(CXmlTest, ModDirectoryCopyWins)
{
    mDir.Write("data/a.xml", "<root v=\"plain\"/>");
    mDir.Write("data/b.xml", "<root v=\"plain\"/>");
    mDir.Write("mod/data/a.xml", "<root v=\"mod\"/>");
    // The data paths are relative, so they are found only while the scratch directory is the
    // working directory. The mod prefix carries its own slash: "mod/" and "data/a.xml" give
    // "mod/data/a.xml".
    ScopedWorkingDir inside(mDir.Path());
    CGameOptions::mModDir = "mod/";

    EXPECT_EQ(Open("data/a.xml", "root"), "Parsing XML file: mod/data/a.xml\n");
    EXPECT_EQ(mXml->GetString(nullptr, "v"), "mod");
    EXPECT_EQ(Open("data/b.xml", "root"), "Parsing XML file: data/b.xml\n");
    EXPECT_EQ(mXml->GetString(nullptr, "v"), "plain");
}

TEST(CXmlText, ParsesTextInMemory)
{
    std::string text = "<effect type=\"console\" n=\"3\"><line>x</line></effect>";
    CXml xml(text);
    // Parsed nodes point into the text they were parsed from, so overwriting the caller's string
    // shows that the object keeps its own copy.
    text.assign("overwritten");
    ASSERT_NE(xml.GetRootNode(), nullptr);
    EXPECT_EQ(xml.GetString(nullptr, "type"), "console");
    EXPECT_EQ(xml.GetString("line", ""), "x");

    StderrCapture captured;
    CXml broken("<effect><unclosed></effect");
    // The error is taken and dropped, since only the null root matters here.
    captured.Take();
    EXPECT_EQ(broken.GetRootNode(), nullptr);
}

}  // namespace

/*
 * Merges achievement files into one in-memory list and writes that list back out as XML. Both
 * loading calls go through Read, which looks each name up and either joins its mark to the listed
 * entry or appends a new one. The vector holds the entries and the map holds their indices, so the
 * two must grow together; entries are never removed or reordered, which keeps the indices right.
 * The data file has to be read before the user's file, since the first read decides which names
 * the second may bring. Changes made in play are saved at once to the user directory.
 */
#include "Achievements/CAchievementManager.h"

#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "Utils/AtomicFile.h"
#include "Utils/CXml.h"
#include "Utils/StringUtils.h"
#include "Utils/XmlEscape.h"

#include <cstdio>

CAchievementManager::CAchievementManager() = default;

bool CAchievementManager::Load(const std::string& path)
{
    std::vector<std::string> dropped;
    return Read(path, false, dropped);
}

// The type is checked before anything is stored, so a false return leaves the list, the places and
// mPath untouched. A name repeated within one file is merged like one from an earlier file: the
// first entry's texts stay and only the mark can change.
bool CAchievementManager::Read(const std::string& path, bool listedOnly, std::vector<std::string>& dropped)
{
    CXml xml(path, "root");
    const std::string type = xml.GetString(nullptr, "type");
    if (type != "achievements") {
        fprintf(stderr, "ERROR loading achievements: invalid XML type: %s (\"achievements\" expected)\n", type.c_str());
        return false;
    }
    for (rapidxml::xml_node<char>* node = xml.GetChild(xml.GetRootNode(), "achievement"); node;
         node = xml.GetSibl(node, "achievement")) {
        // Each child's "value"; a missing one reads as empty, or 0 for "completed".
        auto value = [&](const char* child) {
            rapidxml::xml_node<char>* element = xml.GetChild(node, child);
            return element ? xml.GetString(element, "value") : std::string();
        };
        SAchievement read;
        read.name = value("name");
        read.desc = value("desc");
        read.image = value("image");
        rapidxml::xml_node<char>* completed = xml.GetChild(node, "completed");
        // Any non-zero number counts as earned; a missing element or a 0 does not.
        read.completed = completed && xml.GetInt(completed, "value", 0) != 0;
        // Marks only ever add up: a file that lists one again never takes its mark away.
        if (SAchievement* listed = FindByName(read.name))
            listed->completed = listed->completed || read.completed;
        else if (listedOnly)
            dropped.push_back(read.name);
        else {
            // The place is taken before the push, when the size is still the new entry's index:
            // with three entries listed, the fourth gets 3. Pushing first would store an index one
            // too high.
            mPlaces.emplace(read.name, mAchievements.size());
            mAchievements.push_back(read);
        }
    }
    // The last file read with success wins, so after start-up this is the user's file if that
    // could be read.
    mPath = path;
    return true;
}

void CAchievementManager::LoadWithMarks(const std::string& dataPath, const std::string& userPath)
{
    const bool listRead = Load(dataPath);
    if (userPath.empty())
        return;
    // The result of the first read becomes listedOnly for the second: names are filtered only when
    // there is a list to filter against.
    std::vector<std::string> dropped;
    // Without the data file's list the user's file is all there is.
    const bool marksRead = Read(userPath, listRead, dropped);
    if (!dropped.empty())
        fprintf(stderr, "WARNING: %s names %zu achievements that %s does not list (the first: \"%s\"); they are "
                        "dropped\n",
                userPath.c_str(), dropped.size(), dataPath.c_str(), dropped.front().c_str());
    if (marksRead)
        return;
    if (listRead)
        fprintf(stderr, "WARNING: the earned achievements in %s could not be read; %s lists them unearned\n",
                userPath.c_str(), dataPath.c_str());
    else
        fprintf(stderr, "WARNING: the earned achievements in %s could not be read\n", userPath.c_str());
}

// Writes the same element and attribute names that Read looks for; the two must change together.
std::string CAchievementManager::ToXml() const
{
    std::string text = "<root type=\"achievements\">";
    for (const SAchievement& achievement : mAchievements) {
        text += "\n\t<achievement>";
        // Escaping keeps a quote or an ampersand in the text from breaking the attribute.
        text += "\n\t\t<name value=\"" + EscapeXmlAttribute(achievement.name) + "\" />";
        text += "\n\t\t<desc value=\"" + EscapeXmlAttribute(achievement.desc) + "\" />";
        text += "\n\t\t<image value=\"" + EscapeXmlAttribute(achievement.image) + "\" />";
        text += std::string("\n\t\t<completed value=\"") + (achievement.completed ? "1" : "0") + "\" />";
        text += "\n\t</achievement>";
    }
    return text + "\n</root>";
}

bool CAchievementManager::Save(const std::string& path) const
{
    // Through a temporary file: a game killed while writing keeps the earlier marks.
    if (AtomicFile::Replace(path, ToXml()))
        return true;
    fprintf(stderr, "ERROR saving achievements data: couldn't open file for writing: %s\n", path.c_str());
    return false;
}

void CAchievementManager::AddAchievement(unsigned long argc, const std::vector<std::wstring>& argv)
{
    CConsole* console = CConsole::GetSingleton();
    // The count and the vector arrive separately, so both are tested before argv[1] is read; the
    // usage line also copes with an empty vector.
    if (argc < 2 || argv.size() < 2) {
        console->Printf(L"usage: %ls achievement-name", argv.empty() ? L"" : argv[0].c_str());
        return;
    }
    SAchievement* achievement = FindByName(StringUtils::ConvertToString(argv[1]));
    if (!achievement) {
        console->Printf(L"Error: achievement \"%ls\" not found!", argv[1].c_str());
        return;
    }
    // Unlike Earn, this saves even when the mark was already set.
    achievement->completed = true;
    Save(CGameOptions::GetSingleton()->mUserDir + "/achievements.xml");
}

void CAchievementManager::Earn(const std::string& name)
{
    SAchievement* achievement = FindByName(name);
    // Returning early for an earned one means an event that fires repeatedly writes the file only
    // the first time.
    if (!achievement || achievement->completed)
        return;
    achievement->completed = true;
    // The result is not used: if the write fails, Save prints the error and the mark stays set in
    // memory.
    Save(CGameOptions::GetSingleton()->mUserDir + "/achievements.xml");
}

void CAchievementManager::Clear()
{
    for (SAchievement& achievement : mAchievements)
        achievement.completed = false;
}

// The pointer leads into the vector, so it must not be kept across a load, which may append and
// move the entries.
const CAchievementManager::SAchievement* CAchievementManager::Find(const std::string& name) const
{
    const auto place = mPlaces.find(name);
    return place != mPlaces.end() ? &mAchievements[place->second] : nullptr;
}

CAchievementManager::SAchievement* CAchievementManager::FindByName(const std::string& name)
{
    // Reuses the const lookup; casting const away is valid because this method is called on a
    // non-const object.
    return const_cast<SAchievement*>(static_cast<const CAchievementManager*>(this)->Find(name));
}

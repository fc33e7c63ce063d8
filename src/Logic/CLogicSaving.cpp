// Save games: a console script that rebuilds the game, beside it a copy of
// the current map and a thumbnail.
#include "Logic/CLogic.h"

#include "Utils/ConsoleQuoting.h"
#include "Console/CConsole.h"
#include "GUI/CGameScreens.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/Messages/CMessageSystem.h"
#include "CGame.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/Abilities/SAbilityNode.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEquipment.h"
#include "Logic/CLair.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/Conditions/CCondition.h"
#include "Logic/Effects/CEffectHandle.h"
#include "Logic/Loots/CItem.h"
#include "Logic/Loots/CLoot.h"
#include "Logic/MapObjects/CDoor.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Logic/PhysicalCategories.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestManager.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/DataPaths.h"
#include "Utils/FileUtils.h"
#include "Utils/FloatText.h"
#include "Utils/SafeFile.h"
#include "Utils/StringUtils.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <locale>
#include <map>
#include <sstream>

namespace {

std::string Number(float value)
{
    return FloatText::Shortest(value);
}

using ConsoleQuoting::Quote;

// A file written in full that waits for its partner before taking its name.
const char* const kPending = SafeFile::kWaiting;
// As large as a map the XML reader takes.
const size_t kMaxMapCopy = size_t(64) << 20;

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "<name>.tmp<pid>-<letters>" of SafeFile (or "<name>.tmp<pid>" of older
// games), left by a process that has ended.
bool IsDeadTemporary(const std::string& name)
{
    const size_t at = name.rfind(".tmp");
    if (at == std::string::npos || at + 4 >= name.size())
        return false;
    const size_t end = name.find_first_not_of("0123456789", at + 4);
    if (end == at + 4 || (end != std::string::npos && name[end] != '-'))
        return false;
    const long pid = strtol(name.c_str() + at + 4, nullptr, 10);
    return pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

std::string Position(const CPhysical* physical)
{
    return Number(physical->GetPosition().x) + " " + Number(physical->GetPosition().y);
}

std::string TemplateName(const CPhysical* physical)
{
    return Quote(physical->GetTemplate() ? physical->GetTemplate()->mName : std::string());
}

std::string Stamp()
{
    char buffer[15] = "";
    const time_t now = time(nullptr);
    strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", localtime(&now));
    return buffer;
}

// The first tree node that carries the slot's ability names it; a slot whose
// ability no tree of the player has cannot be written back.
void WriteSlots(std::ostream& out, const CPlayer* player, int i)
{
    const std::vector<CAbilityTree*>* trees = player->GetAbilityTrees();
    const std::vector<std::string>* codes = player->GetAbilityCodes();
    GUI::CGameScreens* screens = CLogic::GetSingleton()->GetGameScreens();
    for (unsigned slot = 0; trees && codes && slot < GUI::CGameScreens::SLOTS; ++slot) {
        const CAbility* ability = screens->GetSlotAbility(static_cast<unsigned>(i), slot);
        bool written = false;
        for (size_t t = 0; ability && !written && t < trees->size() && t < codes->size(); ++t) {
            for (const SAbilityNode& node : (*trees)[t]->GetNodes()) {
                if (node.mAbility != ability)
                    continue;
                out << "set-slot-ability " << i << " " << slot << " " << (*codes)[t] << " " << node.mCode << "\n";
                written = true;
                break;
            }
        }
    }
}

void WriteAbilities(std::ostream& out, const CPlayer* player, int i)
{
    const std::vector<CAbilityTree*>* trees = player->GetAbilityTrees();
    const std::vector<std::string>* codes = player->GetAbilityCodes();
    if (!trees || !codes)
        return;
    CAbilityPerformer& performer = const_cast<CPlayer*>(player)->GetAbilityPerformer();
    std::string active;
    for (size_t t = 0; t < trees->size() && t < codes->size(); ++t) {
        for (const SAbilityNode& node : (*trees)[t]->GetNodes()) {
            for (const SAbilityInstance& instance : performer.GetInstances()) {
                if (instance.mNode != &node)
                    continue;
                if (node.mSharedTrigger && instance.mTriggerEnabled)
                    active += "set-active-ability " + std::to_string(i) + " " + (*codes)[t] + " " + node.mCode + "\n";
                if (instance.mLevel - node.mStartLevel > 0)
                    out << "force-buy-ability player" << i << " " << (*codes)[t] << " " << node.mCode << " "
                        << instance.mLevel - node.mStartLevel << "\n";
                break;
            }
        }
    }
    out << active;
}

// A door with a condition carries it and its opening effect; a named door
// carries its name after them, and a turned door its rotation last, with
// empty words for what it does not have.
void WriteDoor(std::ostream& out, const CDoor* door, const std::string& where)
{
    out << "spawn-door " << TemplateName(door) << " " << where << " " << (door->GetOpened() ? "true" : "false");
    CCondition* condition = door->GetCondition();
    const std::wstring& name = door->GetUniqueId();
    const int rotation = door->GetRotation();
    if (condition || !name.empty() || rotation != 0) {
        CEffectHandle* effect = door->GetOnOpened();
        out << " " << Quote(condition ? condition->SerializeConsoleFriendly() : std::string()) << " "
            << Quote(condition && effect ? effect->SerializeConsoleFriendly() : std::string());
    }
    if (!name.empty() || rotation != 0)
        out << " " << Quote(name);
    if (rotation != 0)
        out << " " << rotation;
    out << "\n";
}

// A weapon carries its identifier, which quests wait on, and the loot it lies
// as (its name, picture and genre) when that is not the plain weapon.
void WriteWeapon(std::ostream& out, const CLoot* loot, const CItem* item, const std::string& where)
{
    static const std::string plain = "data/loots/weapon.xml";
    const std::string lootFile = loot->GetTemplate() ? loot->GetTemplate()->mName : plain;
    const std::wstring& name = loot->GetUniqueId();
    out << "spawn-weapon " << Quote(item->GetAbility()) << " " << where;
    if (!name.empty() || lootFile != plain)
        out << " " << Quote(name);
    if (lootFile != plain)
        out << " " << Quote(lootFile);
    out << "\n";
}

// An object on its way out (dying, or marked and gone at the next step) is
// not written, but it tells the quests of its death only when it is deleted:
// a save made in between would lose that death for good.
bool IsGoing(CPhysical* physical)
{
    return physical->IsDead() || physical->IsMarkedForDelete();
}

void WriteObjects(std::ostream& out)
{
    std::map<const CPhysical*, int> monsters, lairs;
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        if (IsGoing(physical))
            continue;
        const std::string where = Position(physical);
        switch (physical->GetCategory()) {
        case PHYSICAL_MONSTER:
        case PHYSICAL_LAIR:
        case PHYSICAL_OBSTACLE:
        case PHYSICAL_LOOT:
            if (physical->GetCategory() == PHYSICAL_LOOT) {
                const CLoot* loot = static_cast<const CLoot*>(physical);
                if (const CItem* item = loot->GetItem()) {
                    WriteWeapon(out, loot, item, where);
                    break;
                }
            }
            if (physical->GetCategory() == PHYSICAL_MONSTER)
                monsters.emplace(physical, static_cast<int>(monsters.size()));
            if (physical->GetCategory() == PHYSICAL_LAIR)
                lairs.emplace(physical, static_cast<int>(lairs.size()));
            out << "spawn-physical-rot " << TemplateName(physical) << " " << Quote(physical->GetUniqueId()) << " "
                << where << " " << physical->GetRotation() << "\n";
            break;
        case PHYSICAL_DOOR:
            WriteDoor(out, static_cast<const CDoor*>(physical), where);
            break;
        case PHYSICAL_REGION: {
            // The map copy remakes the region with its condition; only a latch
            // it has taken needs a line, as what it waited for may be gone.
            const CCondition* condition = static_cast<const CDynamicRegion*>(physical)->GetCondition();
            if (condition && condition->HasLatched())
                out << "latch-region-condition " << Quote(physical->GetUniqueId()) << "\n";
            break;
        }
        default:
            break;
        }
    }
    for (const auto& monster : monsters) {
        const CLair* lair = static_cast<const CActor*>(monster.first)->GetLair();
        if (!lair)
            continue;
        auto written = lairs.find(lair);
        out << "register-monster-at-lair " << monster.second << " " << (written == lairs.end() ? 0 : written->second)
            << "\n";
    }
}

// The objects the save writes as lines of their own; the others come back
// with the map copy or the players' lines, alive whatever they were.
bool WrittenAsObject(const CPhysical* physical)
{
    switch (physical->GetCategory()) {
    case PHYSICAL_MONSTER:
    case PHYSICAL_LAIR:
    case PHYSICAL_OBSTACLE:
    case PHYSICAL_LOOT:
    case PHYSICAL_DOOR: return true;
    default: return false;
    }
}

// After the quests' states, which these deaths then move on as they would
// have moved them in the game that was saved.
void WriteDeathsUnderWay(std::ostream& out)
{
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        if (!IsGoing(physical) || !physical->DiesForQuests() || !WrittenAsObject(physical))
            continue;
        if (!physical->GetUniqueId().empty() || !physical->GetGenre().empty())
            out << "report-death " << Quote(physical->GetUniqueId()) << " " << Quote(physical->GetGenre()) << "\n";
    }
}

}  // namespace

bool CLogic::CanLoadGame(const std::string& path) const
{
    return FileUtils::FileExists(path);
}

std::wstring CLogic::GetGameInfo(const std::string& path) const
{
    FileUtils::ReadStatus status;
    FILE* file = FileUtils::OpenRegularFile(path, status);
    if (!file)
        return StringUtils::ConvertToWString(path);
    char buffer[4096] = "";
    const bool read = fgets(buffer, sizeof buffer, file) != nullptr;
    // An empty save gives an empty label; one that cannot be read (a directory) is named by its path.
    const bool unreadable = !read && ferror(file);
    fclose(file);
    if (unreadable)
        return StringUtils::ConvertToWString(path);
    if (!read)
        buffer[0] = '\0';
    std::string line = buffer;
    if (line.size() > 12) {
        line.insert(13, ":");
        line.insert(11, ":");
        line.insert(9, " ");
        line.insert(7, ".");
        line.insert(5, ".");
        line.erase(0, 1);
    }
    return StringUtils::ConvertToWString(line);
}

std::string CLogic::MapCopyPath(const std::string& save)
{
    if (save.size() < 6)
        return std::string();
    const char digit = save[save.size() - 6];
    const size_t slash = save.find_last_of("/\\");
    return (slash == std::string::npos ? std::string() : save.substr(0, slash + 1)) + "map" +
           (digit >= '0' && digit <= '9' ? std::string(1, digit) : std::string()) + ".xml";
}

// The copy waits beside its final name until the save that names it is
// written too; CommitSave then puts both in place.
bool CLogic::CopyMapForSave(const std::string& path, std::string& copy)
{
    const std::string& current = Map::CMapManager::GetSingleton()->GetCurrentMap()->GetFilename();
    copy = MapCopyPath(path);
    std::error_code error;
    if (FileUtils::IsSameFile(copy, current)) {
        SafeFile::Remove(copy + kPending);
        mPendingMapCopy.clear();
        return true;
    }
    // The bytes the map was read from: a mod's copy before the base game's,
    // so the save and its map copy match what was played.
    const std::string source = DataPaths::Candidates(current).front();
    std::vector<char> bytes;
    const FileUtils::ReadStatus status = FileUtils::ReadRegularFile(source, kMaxMapCopy, bytes);
    if (status != FileUtils::ReadStatus::Ok) {
        fprintf(stderr, "Cannot read the map %s for the save: %s\n", current.c_str(),
                FileUtils::DescribeReadFailure(status, source, kMaxMapCopy).c_str());
        return false;
    }
    // Flushed; its name reaches the disk with the save's (SaveGame's last flush).
    if (!SafeFile::Replace(copy + kPending, std::string(bytes.begin(), bytes.end()), true))
        return false;
    mPendingMapCopy = copy;
    return true;
}

// The map copy first, then the save: a kill between the two renames leaves
// the save waiting, and RecoverSaves finishes the pair at the next start.
bool CLogic::CommitSave(const std::string& path)
{
    if (!mPendingMapCopy.empty()) {
        if (!SafeFile::Rename(mPendingMapCopy + kPending, mPendingMapCopy)) {
            fprintf(stderr, "Cannot put the map copy %s in place: %s\n", mPendingMapCopy.c_str(), strerror(errno));
            SafeFile::Remove(path + kPending);
            return false;
        }
        System::Resource::CResourceManager::GetSingleton()->DropResource(mPendingMapCopy);
        mPendingMapCopy.clear();
    }
    if (!SafeFile::Rename(path + kPending, path)) {
        fprintf(stderr, "Cannot put the save %s in place: %s\n", path.c_str(), strerror(errno));
        return false;
    }
    return true;
}

void CLogic::RecoverSaves(const std::string& directory)
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error))
        entries.push_back(it->path());
    const std::string saveWaiting = std::string(".save") + kPending;
    for (const fs::path& entry : entries) {
        const std::string name = entry.string();
        if (!EndsWith(name, saveWaiting))
            continue;
        const std::string save = name.substr(0, name.size() - strlen(kPending));
        const std::string copy = MapCopyPath(save);
        if (fs::exists(copy + kPending, error))
            SafeFile::Rename(copy + kPending, copy);
        SafeFile::Rename(name, save);
        fprintf(stderr, "Finished the save %s that was cut short\n", save.c_str());
    }
    for (const fs::path& entry : entries) {
        const std::string name = entry.filename().string();
        // A map copy whose save was never written, and the temporary files of
        // writes that were cut short by a game no longer running.
        if ((name.compare(0, 3, "map") == 0 && EndsWith(name, std::string(".xml") + kPending)) ||
            IsDeadTemporary(name))
            SafeFile::Remove(entry.string());
    }
}

std::string CLogic::BuildSaveText() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "#" << Stamp() << "\n" << "exec pre-new-game\n";
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = roster->GetNumberBound();
    for (int i = 0; i < count; ++i) {
        if (const CPlayer* p = roster->GetPlayerByNumber(i)) {
            fprintf(stderr, "skillpoints = %d\n", p->GetSkillPoints());
            out << "new-player " << i << "\n" << "add-skill-points player" << i << " " << p->GetSkillPoints() << "\n";
            WriteAbilities(out, p, i);
            WriteSlots(out, p, i);
        }
    }
    for (int i = 0; i < count; ++i) {
        const CPlayer* p = roster->GetPlayerByNumber(i);
        for (unsigned long slot = 0; p && slot < CPlayer::INVENTORY_SLOTS; ++slot) {
            if (const CItem* item = p->GetItem(slot))
                out << "set-ability player" << i << " " << Quote(item->GetAbility()) << " " << slot << " "
                    << item->GetLevel() << "\n";
        }
    }
    // Each player's own experience, so none takes another's.
    for (int i = 0; i < count; ++i) {
        if (const CPlayer* p = roster->GetPlayerByNumber(i))
            out << "add-player-xp player" << i << " " << Number(p->GetXP()) << "\n";
    }
    out << "set-difficulty-factor " << Number(mDifficultyFactor) << "\n" << "set-score " << mScore << "\n";
    return out.str();
}

void CLogic::PrepareToSaveGame(const std::string& path, bool positions)
{
    if (mState == L"death")
        return;
    if (mState == L"editor") {
        mSaveText.clear();
        return;
    }
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    if (!maps->GetCurrentMap() || maps->GetCurrentMap()->GetFilename().empty() || path.size() < 6)
        return;
    std::string copy;
    if (!CopyMapForSave(path, copy))
        return;
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << BuildSaveText() << "preload-map " << Quote(FileUtils::ToHomeRelative(copy)) << " entry false\n"
        << "set-map-level " << maps->GetCurrentMapLevel() << "\n";
    for (const auto& flag : Quests::CQuestManager::GetSingleton()->GetFlags()) {
        if (flag.second)
            out << "define-quest-flag " << Quote(flag.first) << "\n";
    }
    for (const CEquipment::SQuestItem& item : CEquipment::GetSingleton()->GetItems())
        out << "add-quest-item " << Quote(item.mId) << " " << Quote(item.mName) << "\n";
    WriteObjects(out);
    out << CBossManager::GetSingleton()->SerializeLivingBosses();
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = roster->GetNumberBound();
    for (int j = 0; positions && j < count; ++j) {
        if (const CPlayer* p = roster->GetPlayerByNumber(j))
            out << "set-physical-position player" << j << " " << Position(p) << "\n";
    }
    // Last, so nothing the lines before them do can move a quest on.
    for (const Quests::CQuest* quest : Quests::CQuestManager::GetSingleton()->GetQuestsInPlayOrder())
        out << "set-quest-state " << Quote(quest->GetPath()) << " " << quest->SerializeConsoleFriendly() << "\n";
    WriteDeathsUnderWay(out);
    out << "exec post-new-game\n";
    mSaveText = out.str();
}

bool CLogic::Autosave(const std::string& path, bool positions)
{
    // The editor and a viewed map save nothing by design, which is no failure.
    const bool nothingToSave = mState == L"editor" || mViewingMap;
    if (SaveGame(path, true, positions) || nothingToSave)
        return !nothingToSave;
    const std::wstring text = CLocalizator::GetSingleton()->GetText("MSG_GAME_NOT_SAVED");
    // The menus cover the game's notices.
    if (CGame::GetSingleton()->IsPaused())
        CMessageSystem::GetSingleton()->AddMenuMessage(text.c_str());
    else
        CMessageSystem::GetSingleton()->AddMessage(text.c_str());
    return false;
}

bool CLogic::SaveGame(const std::string& path, bool thumbnail, bool positions)
{
    // The editor has no game to save, and a map switch there is no failure to report.
    if (mState == L"editor")
        return false;
    if (mViewingMap) {
        fprintf(stderr, "The map viewed with --quick-load-map is no game to save; %s is left as it was.\n",
                path.c_str());
        return false;
    }
    PrepareToSaveGame(path, positions);
    // An empty text (the editor, nothing prepared yet) would wipe a good save.
    if (mSaveText.empty() || !SafeFile::Replace(path + kPending, mSaveText, true) || !CommitSave(path)) {
        CConsole::GetSingleton()->Printf(L"ERROR: the game could not be saved to %s", path.c_str());
        return false;
    }
    // Before the first capture there is no picture to write, which is no failure.
    bool onDisk = false;
    if (thumbnail && path.size() >= 5 && mThumbnail.getSize().x > 0) {
        const std::string picture = path.substr(0, path.size() - 5) + ".jpg";
        onDisk =
            SafeFile::WriteByName(picture, [this](const std::string& name) { return mThumbnail.saveToFile(name); });
        if (!onDisk)
            CConsole::GetSingleton()->Printf(L"Unable to save game thumbnail: %s", picture.c_str());
    }
    // The save, its map copy and its picture lie in one directory: one flush
    // of it (the picture's, else this one) puts all their names on disk, and
    // only then is the game saved.
    if (!onDisk && !SafeFile::SyncDirectoryOf(path)) {
        CConsole::GetSingleton()->Printf(L"ERROR: the game could not be saved to %s", path.c_str());
        return false;
    }
    return true;
}

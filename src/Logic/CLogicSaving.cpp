// Save games: a console script that rebuilds the game, beside it a copy of
// the current map and a thumbnail.
#include "Logic/CLogic.h"

#include "Console/CConsole.h"
#include "GUI/CGameScreens.h"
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
#include "Logic/PhysicalCategories.h"
#include "Logic/Quests/CQuest.h"
#include "Logic/Quests/CQuestManager.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/AtomicFile.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <locale>
#include <map>
#include <sstream>

namespace {

// Nine significant digits bring every float back exactly.
std::string Number(float value)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(9) << value;
    return out.str();
}

// The letters the game shows outside ASCII go as the byte pairs the script
// reader turns back into them; the name is quoted so spaces survive.
std::string Quoted(const std::wstring& name)
{
    std::string text = "\"";
    for (wchar_t c : name) {
        bool paired = false;
        for (const StringUtils::STranslator& t : StringUtils::translators) {
            if (t.Code == static_cast<int32_t>(c)) {
                text += static_cast<char>(t.First);
                text += static_cast<char>(t.Second);
                paired = true;
                break;
            }
        }
        if (!paired)
            text += static_cast<char>(c);
    }
    return text + "\"";
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

std::string Position(const CPhysical* physical)
{
    return Number(physical->GetPosition().x) + " " + Number(physical->GetPosition().y);
}

std::string TemplateName(const CPhysical* physical)
{
    return Quoted(physical->GetTemplate() ? physical->GetTemplate()->mName : std::string());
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
    const GUI::CGameScreens* screens = CLogic::GetSingleton()->GetGameScreens();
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

// A door with a condition carries it and its opening effect, both quoted.
void WriteDoor(std::ostream& out, const CDoor* door, const std::string& where)
{
    out << "spawn-door " << TemplateName(door) << " " << where << " " << (door->GetOpened() ? "true" : "false");
    if (CCondition* condition = door->GetCondition()) {
        CEffectHandle* effect = door->GetOnOpened();
        out << " " << Quoted(condition->SerializeConsoleFriendly()) << " "
            << Quoted(effect ? effect->SerializeConsoleFriendly() : std::string());
    }
    out << "\n";
}

void WriteObjects(std::ostream& out)
{
    std::map<const CPhysical*, int> monsters, lairs;
    for (CPhysical* physical : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        if (physical->IsDead())
            continue;
        const std::string where = Position(physical);
        switch (physical->GetCategory()) {
        case PHYSICAL_MONSTER:
        case PHYSICAL_LAIR:
        case PHYSICAL_OBSTACLE:
        case PHYSICAL_LOOT:
            if (physical->GetCategory() == PHYSICAL_LOOT) {
                if (const CItem* item = static_cast<const CLoot*>(physical)->GetItem()) {
                    out << "spawn-weapon " << Quoted(item->GetAbility()) << " " << where << "\n";
                    break;
                }
            }
            if (physical->GetCategory() == PHYSICAL_MONSTER)
                monsters.emplace(physical, static_cast<int>(monsters.size()));
            if (physical->GetCategory() == PHYSICAL_LAIR)
                lairs.emplace(physical, static_cast<int>(lairs.size()));
            out << "spawn-physical-rot " << TemplateName(physical) << " " << Quoted(physical->GetUniqueId()) << " "
                << where << " " << physical->GetRotation() << "\n";
            break;
        case PHYSICAL_DOOR:
            WriteDoor(out, static_cast<const CDoor*>(physical), where);
            break;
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

}  // namespace

bool CLogic::CanLoadGame(const std::string& path) const
{
    return FileUtils::FileExists(path);
}

std::wstring CLogic::GetGameInfo(const std::string& path) const
{
    FILE* file = fopen(path.c_str(), "r");
    if (!file)
        return StringUtils::ConvertToWString(path);
    char buffer[4096] = "";
    if (!fgets(buffer, sizeof buffer, file))
        buffer[0] = '\0';
    fclose(file);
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

bool CLogic::CopyMapForSave(const std::string& path, std::string& copy) const
{
    const std::string& current = Map::CMapManager::GetSingleton()->GetCurrentMap()->GetFilename();
    const char digit = path[path.size() - 6];
    const size_t slash = path.find_last_of("/\\");
    copy = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "map" +
           (digit >= '0' && digit <= '9' ? std::string(1, digit) : std::string()) + ".xml";
    if (copy == current)
        return true;
    std::ifstream in(current, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) {
        fprintf(stderr, "Cannot read the map %s for the save\n", current.c_str());
        return false;
    }
    if (!AtomicFile::Replace(copy, bytes.str()))
        return false;
    System::Resource::CResourceManager::GetSingleton()->DropResource(copy);
    return true;
}

std::string CLogic::BuildSaveText() const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "#" << Stamp() << "\n" << "exec pre-new-game\n";
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = static_cast<int>(roster->GetPlayers().size());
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
                out << "set-ability player" << i << " " << Quoted(item->GetAbility()) << " " << slot << " "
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
    out << BuildSaveText() << "preload-map " << Quoted(copy) << " entry false\n"
        << "set-map-level " << maps->GetCurrentMapLevel() << "\n";
    for (const auto& flag : Quests::CQuestManager::GetSingleton()->GetFlags()) {
        if (flag.second)
            out << "define-quest-flag " << Quoted(flag.first) << "\n";
    }
    for (const CEquipment::SQuestItem& item : CEquipment::GetSingleton()->GetItems())
        out << "add-quest-item " << Quoted(item.mId) << " " << Quoted(item.mName) << "\n";
    WriteObjects(out);
    out << CBossManager::GetSingleton()->SerializeLivingBosses();
    CPlayerManager* roster = CPlayerManager::GetSingleton();
    const int count = static_cast<int>(roster->GetPlayers().size());
    for (int j = 0; positions && j < count; ++j) {
        if (const CPlayer* p = roster->GetPlayerByNumber(j))
            out << "set-physical-position player" << j << " " << Position(p) << "\n";
    }
    // Last, so nothing the lines before them do can move a quest on.
    for (const std::unique_ptr<Quests::CQuest>& quest : Quests::CQuestManager::GetSingleton()->GetQuests())
        out << "set-quest-state " << Quoted(quest->GetPath()) << " " << quest->SerializeConsoleFriendly() << "\n";
    out << "exec post-new-game\n";
    mSaveText = out.str();
}

bool CLogic::SaveGame(const std::string& path, bool thumbnail, bool positions)
{
    PrepareToSaveGame(path, positions);
    // An empty text (the editor, nothing prepared yet) would wipe a good save.
    if (mSaveText.empty() || !AtomicFile::Replace(path, mSaveText)) {
        CConsole::GetSingleton()->Printf(L"ERROR: the game could not be saved to %s", path.c_str());
        return false;
    }
    if (thumbnail && path.size() >= 5) {
        const std::string picture = path.substr(0, path.size() - 5) + ".jpg";
        if (mThumbnail.getSize().x == 0 || !mThumbnail.saveToFile(picture))
            CConsole::GetSingleton()->Printf(L"Unable to save game thumbnail: %s", picture.c_str());
    }
    return true;
}

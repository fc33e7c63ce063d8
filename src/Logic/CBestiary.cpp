/*
 * Keeps the set of met monster names and mirrors it to a file of console commands. Load runs that
 * file through the command parser, with mLoading holding back the rewrite that a new name
 * otherwise brings. The EnableMonster overloads all end in the one taking a template, which alone
 * inserts.
 */
#include "Logic/CBestiary.h"

#include "Commands/CCommands.h"
#include "Utils/ConsoleQuoting.h"
#include "Logic/CEnemy.h"
#include "Logic/Factory/CActorTemplate.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/AtomicFile.h"
#include "Utils/FileUtils.h"
#include "Utils/StringUtils.h"

#include <cstdio>

void CBestiary::Load(const std::string& path)
{
    if (path.empty())
        return;
    // Kept even when there is no file yet, so that later saves know where to write.
    mPath = path;
    // A player who has met nothing yet has no file; that is no error.
    if (!FileUtils::FileExists(path))
        return;
    const size_t before = mEntries.size();
    mLoading = true;
    {
        CCommands::CRestrictedScope restricted;
        CCommands::GetSingleton()->ParseCommand(L"exec " + StringUtils::ConvertToWString(path));
    }
    mLoading = false;
    // One rewrite puts a file with entries out of order or doubled in order.
    if (mEntries.size() != before)
        Save();
}

bool CBestiary::Save() const
{
    // Without a path the entries live in memory only, which counts as success.
    if (mPath.empty())
        return true;
    std::string text;
    for (const std::string& entry : mEntries)
        text += "bestiary-add " + ConsoleQuoting::Quote(entry) + "\n";
    return AtomicFile::Replace(mPath, text);
}

bool CBestiary::EnableMonster(const CActorTemplate* actorTemplate)
{
    if (!actorTemplate) {
        fprintf(stderr, "Cannot enable monster in bestiary, its template is NULL\n");
        return false;
    }
    // The set refuses a name it already holds, so a repeated kind costs no file write.
    if (!mEntries.insert(actorTemplate->mName).second)
        return false;
    if (!mLoading)
        Save();
    return true;
}

bool CBestiary::EnableMonster(const std::string& templateName)
{
    System::Resource::CResourceManager* cache = System::Resource::CResourceManager::GetSingleton();
    // A template of another type casts to null, which the first overload reports and refuses.
    return EnableMonster(dynamic_cast<const CActorTemplate*>(cache->GetPhysicalTemplate(templateName)));
}

bool CBestiary::EnableMonster(const CEnemy* monster)
{
    return EnableMonster(monster ? dynamic_cast<const CActorTemplate*>(monster->GetTemplate()) : nullptr);
}

void CBestiary::Reset()
{
    mEntries.clear();
    mPath.clear();
    mLoading = false;
}

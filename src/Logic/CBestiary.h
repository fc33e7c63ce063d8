// The monster kinds the player has met, across all games: the template names
// of monsters that died, kept sorted in "bestiary.save" of the user directory
// as "bestiary-add" lines, so loading it is running it. A singleton.
#pragma once

#include "Utils/CSingleton.h"

#include <set>
#include <string>

class CActorTemplate;
class CEnemy;

class CBestiary : public CSingleton<CBestiary>
{
public:
    // Runs the file as a data script; an empty path does nothing.
    void Load(const std::string& path);
    // Rewrites the whole file; false when it could not be written.
    bool Save() const;

    // True when the kind is new to the bestiary; the file is then rewritten.
    bool EnableMonster(const CActorTemplate* actorTemplate);
    bool EnableMonster(const std::string& templateName);
    bool EnableMonster(const CEnemy* monster);

    const std::set<std::string>& GetEntries() const { return mEntries; }
    const std::string& GetPath() const { return mPath; }
    // Forgets the entries and the file; for tests.
    void Reset();

private:
    std::set<std::string> mEntries;
    std::string mPath;
    // The file being run must not be rewritten under it.
    bool mLoading = false;
};

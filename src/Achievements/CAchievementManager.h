// The achievements: each has a name, a description, an image and a completed
// mark. The list is the data file's, with the marks the user's file keeps;
// "add-achievement" marks one and writes the whole list into the user
// directory. A singleton made on first use; the achievements screen reads it.
#pragma once

#include "Utils/CSingleton.h"

#include <string>
#include <unordered_map>
#include <vector>

class CAchievementManager : public CSingleton<CAchievementManager>
{
public:
    struct SAchievement
    {
        std::string name;   // the identifier; shown localised (a locale key or text)
        std::string desc;   // a locale key or text, shown once completed
        std::string image;  // the picture's path, shown once completed
        bool completed = false;
    };

    CAchievementManager();

    // Adds the file's achievements to the list; one whose name is listed
    // already keeps its place and takes the file's mark when that is set.
    // False, with a line on standard error, when the file is not an
    // achievements file (missing, unreadable, malformed or of another type).
    bool Load(const std::string& path);
    // Start-up: the list of the data file with the marks of the user's file,
    // when there is one. An unreadable user file leaves the data file's list
    // and says so; achievements of the user file that the list does not hold
    // are dropped, with a line, so they never reach the list or the file.
    void LoadWithMarks(const std::string& dataPath, const std::string& userPath);
    // Replaces the file as a whole; a failure leaves the earlier file as it was.
    bool Save(const std::string& path) const;
    // The work of "add-achievement": argument 1 is the name, compared by the
    // low byte of each character.
    void AddAchievement(unsigned long argc, const std::vector<std::wstring>& argv);
    // For the game's own events: marks a listed achievement that is not yet
    // earned and saves; an unknown or earned one changes nothing, silently.
    void Earn(const std::string& name);
    // Clears every mark in memory only.
    void Clear();

    // In list order, for the achievements screen.
    const std::vector<SAchievement>& GetAchievements() const { return mAchievements; }
    // The first of that name, or null.
    const SAchievement* Find(const std::string& name) const;
    // The file the list was last read from; empty until one was.
    const std::string& GetPath() const { return mPath; }

    // The file's text as Save writes it.
    std::string ToXml() const;

private:
    SAchievement* FindByName(const std::string& name);
    // Load's work; with listedOnly, names the list does not hold are dropped
    // and counted in dropped.
    bool Read(const std::string& path, bool listedOnly, std::vector<std::string>& dropped);

    std::vector<SAchievement> mAchievements;
    // Each name's place in the list: a long list is read without a walk per entry.
    std::unordered_map<std::string, size_t> mPlaces;
    std::string mPath;
};

// A data check of --resource-check: the console lines that quests, dialogs,
// cutscenes and maps run (quest actions, console effects) are matched against
// the usage that opens each command's help page, so a line whose arguments its
// command would misread is found before a player runs it.
#pragma once

#include <map>
#include <string>

class CConsoleLineChecker
{
public:
    // Reads the help pages of the locale files under that directory.
    explicit CConsoleLineChecker(const std::string& localeDirectory = "data/locale/en");

    // Empty when the line fits its command's usage, else why it does not.
    std::string Check(const std::wstring& line) const;
    // The usage forms of one command as its help page gives them, one a line.
    std::string UsageOf(const std::wstring& command) const;
    // Checks every console line of the quest, dialog, cutscene and map files
    // under the directory; each line that does not fit is named on standard
    // error with its file. Answers how many did not fit.
    int CheckTree(const std::string& directory) const;

private:
    // The help page of a command; a command without a page of its own shares
    // the page of the command its name extends ("spawn-physical-rot").
    const std::string* PageOf(const std::wstring& command) const;
    int CheckFile(const std::string& path) const;

    std::map<std::string, std::string> mPages;  // help key without "$", page text
};

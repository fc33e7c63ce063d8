// One buyable node of an ability tree: the ability file, what buying it needs
// and how the tree screen shows it. Owned by its CAbilityTree, which never
// changes its nodes once read; ability instances point at the node they came from.
#pragma once

#include <string>
#include <utility>
#include <vector>

class CAbility;

struct SAbilityNode
{
    // The most levels a tree start level or a bought count gives at once: each
    // level is a step of its own, so a crafted number would stall the game.
    static const int MAX_LEVELS = 1000;

    std::string mCode;
    std::string mAbilityFile;
    // Looked up once the whole tree is read; none when the file fails to load.
    CAbility* mAbility = nullptr;
    int mStartLevel = 0;
    int mReqLevel = 0;
    // (index of an earlier node of the same tree, level it needs first).
    std::vector<std::pair<int, int>> mReqs;
    bool mSharedTrigger = false;
    std::string mAnim;
    int mRow = -1;
    bool mExported = false;
    std::string mExportName;
};

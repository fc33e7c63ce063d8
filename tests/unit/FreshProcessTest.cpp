// The run's reset between tests: counters the game keeps for a whole run start
// again at the values a new game process has.
#include "Support/FreshProcess.h"

#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/Messages/CMessageSystem.h"
#include "Map/CDynamicRegionsGenerator.h"
#include "Map/CCell.h"
#include "Map/CWalkRegion.h"
#include "Support/Display.h"
#include "Support/InChild.h"
#include "Support/ScratchDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The number of the first region a new grid of two blocks gets.
int FirstRegionNumber()
{
    std::vector<CCell> cells(20 * 10);
    Map::CDynamicRegionsGenerator::Regions regions;
    Map::CDynamicRegionsGenerator(sf::Vector2i(20, 10), sf::Vector2i(10, 10)).GenerateRegions(cells, regions);
    return regions.empty() ? -1 : regions.front()->GetRegionID();
}

// The text areas' names of a notice, a notice over the menus and a floating text.
std::vector<std::string> MessageNames()
{
    std::vector<std::string> names;
    {
        CMessageSystem* messages = CMessageSystem::GetSingleton();
        messages->Clear();
        messages->AddMessage(L"notice");
        messages->AddMenuMessage(L"over the menus");
        messages->AddMessageTo(sf::Vector2f(1.0f, 1.0f), sf::Color::White, L"7");
        for (const CMessageSystem::MessageList* list :
             {&messages->GetShown(), &messages->GetOverMenus(), &messages->GetFloating()})
            names.push_back(list->empty() ? "" : list->back()->mTextArea->GetName());
    }
    return names;
}

void CountersStartAgain()
{
    ScratchDir home;
    CFreshProcessPerTest fresh(home.Path().string());
    fresh.Reset();
    const int firstRegion = FirstRegionNumber();
    const std::vector<std::string> firstNames = MessageNames();
    FirstRegionNumber();
    MessageNames();
    fresh.Reset();
    EXPECT_EQ(FirstRegionNumber(), firstRegion);
    EXPECT_EQ(MessageNames(), firstNames);
    EXPECT_EQ(firstNames, (std::vector<std::string>{"0msg", "0mmsg", "0qmsg"}));
}

}  // namespace

// A child of its own: the reset empties the home directory it is given and
// deletes every singleton, as the run's own reset does after each test.
TEST(CFreshProcessPerTest, CountersOfTheRunStartAgainForEveryTest)
{
    QM_NEEDS_DISPLAY();  // the messages' text areas
    InChild(CountersStartAgain);
}

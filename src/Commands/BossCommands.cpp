// The boss rows of the logic table: traces that start a fight when a player
// comes near (save games restore them with "set-boss"), a fight started at
// once, and the flock scheme's debug lines.
#include "Commands/LogicCommands.h"

#include "Commands/CommandConsole.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/Boss/CBossManager.h"
#include "Logic/CEnemy.h"
#include "Utils/StringUtils.h"

#include <limits>

using CommandConsole::Console;

void CommandSetBoss(size_t argc, const CommandArgs& argv)
{
    if (!HasArguments(argc, argv, 4, L"usage: %ls physical-id ai-scheme trigger-radius [playlist]"))
        return;
    if (!FindPhysical(argv[1])) {
        Console()->Printf(L"invalid physical id: %ls", argv[1].c_str());
        return;
    }
    // An empty scheme is a trace without one, as a map object may leave it and a save writes it.
    if (!argv[2].empty() && !CAISchemeManager::GetSingleton()->GetScheme(argv[2])) {
        Console()->Printf(L"invalid ai scheme: %ls", argv[2].c_str());
        return;
    }
    // Read as a double, so that a value past the float range is refused rather
    // than held at its largest; "inf" is no number here, as in a save's line.
    const double radius = StringUtils::Parse<double>(argv[3]);
    if (!(radius > 0.0) || !(radius <= std::numeric_limits<float>::max())) {
        Console()->Printf(L"invalid trigger radius: %ls", argv[3].c_str());
        return;
    }
    const std::string playlist = argc > 4 ? NarrowArgument(argv[4]) : std::string();
    CBossManager::GetSingleton()->Trace(argv[1], NarrowArgument(argv[2]), static_cast<float>(radius), playlist);
    Console()->Printf(L"ok!");
}

void CommandStartBossFight(size_t argc, const CommandArgs& argv)
{
    if (argc < 2) {
        Console()->Printf(L"Usage: start-boss-fight enemy-id");
        return;
    }
    CEnemy* enemy = Find<CEnemy>(argv[1]);
    if (!enemy) {
        Console()->Printf(L"%ls doesn't exist, or it is not an enemy", argv[1].c_str());
        return;
    }
    CBossManager::GetSingleton()->StartBossFight(enemy);
}

void CommandShowBoidDebug(size_t argc, const CommandArgs& argv)
{
    if (argc >= 2 && (argv[1] == L"on" || argv[1] == L"off")) {
        CAISchemeManager::GetSingleton()->SetBoidDebug(argv[1] == L"on");
        return;
    }
    Console()->Printf(L"Usage: show-boid-debug on|off");
}

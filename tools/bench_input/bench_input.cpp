// Every scheme of both players steps all of its 600 slots every logic step,
// and the input handler reads the actions of each player's actual scheme.
// This measures a step of one scheme, of many, and one read of every action.
#include "Input/CBindManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using System::Input::CBindManager;

namespace {

const float kStep = 0.025f;

// Bound as the shipped absolute scheme is, with its sync group and a held key.
std::unique_ptr<CBindManager> MakeScheme()
{
    auto scheme = std::make_unique<CBindManager>(L"bench", 0);
    for (int i = 0; i < CBindManager::availableActionsCount; ++i)
        scheme->Change(CBindManager::availableActions[i].name, 97 + i % 26, 0.1f, false);
    CBindManager::CKeySyncGroup group;
    group.mActionNames = {"MoveUpAbs", "MoveDownAbs", "MoveLeftAbs", "MoveRightAbs"};
    group.mWindow = 0.05f;
    scheme->AddSyncGroup(group);
    SKeyEvent key;
    key.Code = 'w';
    scheme->KeyPressed(key);
    scheme->FrameStarted(kStep);
    return scheme;
}

void SchemesStep(benchmark::State& state)
{
    std::vector<std::unique_ptr<CBindManager>> schemes;
    for (int i = 0; i < state.range(0); ++i)
        schemes.push_back(MakeScheme());
    for (auto _ : state) {
        for (auto& scheme : schemes)
            scheme->FrameStarted(kStep);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ReadEveryAction(benchmark::State& state)
{
    std::unique_ptr<CBindManager> scheme = MakeScheme();
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < CBindManager::availableActionsCount; ++i)
            sum += scheme->Check(CBindManager::availableActions[i].name);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * CBindManager::availableActionsCount);
}

}  // namespace

BENCHMARK(SchemesStep)->Arg(1)->Arg(4)->Arg(16);
BENCHMARK(ReadEveryAction);

BENCHMARK_MAIN();

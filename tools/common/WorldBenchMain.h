// The main of the benchmarks that run the world without a window: singletons
// made on demand and cleaned at exit, objects cleared before the cleaner runs.
#pragma once

#include "CGame.h"
#include "Logic/CPhysicalManager.h"
#include "Utils/CSingletonCleaner.h"

#include <benchmark/benchmark.h>

inline int RunWorldBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    CSingletonCleaner cleaner;
    CGame::dontLoadWindowHack = true;
    benchmark::RunSpecifiedBenchmarks();
    CPhysicalManager::GetSingleton()->Clear(true);
    benchmark::Shutdown();
    return 0;
}

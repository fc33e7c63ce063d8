// Effects and execution contexts are made in bursts every logic step and die
// together; this measures a burst through the pool against new/delete, both
// raw and through counting pointers, in the same run.
#include "Utils/Memory/CPool.h"
#include "Utils/Memory/CRefPoolable.h"
#include "Utils/Memory/RefCntPtr.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

typedef std::array<float, 17> Aspects;

const Aspects kCasterAspects = {1, 1, 0.5f, 80, 10, 3, 180, 100, 50, 1, 10, 0, 0, 0, 0, 0, 0};

// About the size of an execution context: a copy of the caster's aspects and
// a few links.
class SBurstObject : public Memory::CRefPoolable
{
public:
    SBurstObject() : mAspects(kCasterAspects) {}

    Aspects mAspects;
    void* mCaster = nullptr;
    void* mPerformer = nullptr;
    float mPower = 1.0f;
    int mLevel = 1;
};

typedef Memory::CPool<SBurstObject, 1024> BurstPool;

void PoolBurst(benchmark::State& state)
{
    BurstPool pool;
    std::vector<SBurstObject*> burst(state.range(0));
    for (auto _ : state) {
        for (SBurstObject*& object : burst)
            object = pool.Alloc();
        benchmark::DoNotOptimize(burst.data());
        for (SBurstObject* object : burst)
            pool.Dealloc(object);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NewDeleteBurst(benchmark::State& state)
{
    std::vector<SBurstObject*> burst(state.range(0));
    for (auto _ : state) {
        for (SBurstObject*& object : burst)
            object = new SBurstObject();
        benchmark::DoNotOptimize(burst.data());
        for (SBurstObject* object : burst)
            delete object;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Released by the last counting pointer: back to the pool, or deleted.
void PoolCountedBurst(benchmark::State& state)
{
    BurstPool pool;
    std::vector<Memory::RefCntPtr<SBurstObject>> burst(state.range(0));
    for (auto _ : state) {
        for (Memory::RefCntPtr<SBurstObject>& holder : burst)
            holder = pool.Alloc();
        benchmark::DoNotOptimize(burst.data());
        for (Memory::RefCntPtr<SBurstObject>& holder : burst)
            holder = nullptr;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void NewCountedBurst(benchmark::State& state)
{
    std::vector<Memory::RefCntPtr<SBurstObject>> burst(state.range(0));
    for (auto _ : state) {
        for (Memory::RefCntPtr<SBurstObject>& holder : burst)
            holder = new SBurstObject();
        benchmark::DoNotOptimize(burst.data());
        for (Memory::RefCntPtr<SBurstObject>& holder : burst)
            holder = nullptr;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(PoolBurst)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(NewDeleteBurst)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(PoolCountedBurst)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(NewCountedBurst)->Arg(64)->Arg(512)->Arg(4096);

BENCHMARK_MAIN();

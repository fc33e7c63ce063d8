// One logic step's worth of scene work for N moving objects: every object
// moves, the index re-files what left its node (UpdateScene), then each object
// asks for the actors within 2 map units of it. BM_Index answers through the
// quad tree; BM_Scan moves the same objects and tests every pair. Both report
// the CPU time per object ("per_object"). The second argument is the map's
// side: 128 for every count (denser with more objects), and 64 and 202 for the
// same density at 1,000 and 10,000. Run from the project root:
//   build/tools/bench_scene/bench_scene
#include "CGame.h"
#include "Logic/CPhysical.h"
#include "Logic/CPhysicalManager.h"
#include "Map/CMapManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"

#include "WorldBenchMain.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

const float kStep = 0.025f;
const float kQueryRadius = 2.0f;

// N objects of the moving kinds over the map, each with its own velocity.
void Populate(int count, int side)
{
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    manager->Clear(true);
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    scene->Initialize(sf::Vector2i(side, side));
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(1.0f, side - 1.0f);
    std::uniform_real_distribution<float> speed(-4.0f, 4.0f);
    const physCategory kinds[] = {PHYSICAL_MONSTER, PHYSICAL_PLAYER, PHYSICAL_NPC, PHYSICAL_BULLET};
    for (int i = 0; i < count; ++i) {
        CPhysical* p = manager->CreatePhysical(L"");
        p->SetCategory(kinds[i % 4]);
        p->SetBoundingCircle(0.4f);
        p->SetPosition(sf::Vector2f(place(random), place(random)), true);
        p->SetVelocity(sf::Vector2f(speed(random), speed(random)));
        // Filed again with its category and place known, as a map does.
        scene->RemoveSceneNode(p->GetSceneNode(), false);
        scene->AddSceneNode(p->GetSceneNode());
    }
    scene->UpdateScene();
}

// Moves every object and turns it back at the map's edges.
void MoveAll(float side)
{
    for (CPhysical* p : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        p->Update(kStep);
        sf::Vector2f v = p->GetVelocity();
        const sf::Vector2f& pos = p->GetPosition();
        if (pos.x < 1.0f || pos.x > side - 1.0f)
            v.x = -v.x;
        if (pos.y < 1.0f || pos.y > side - 1.0f)
            v.y = -v.y;
        p->SetVelocity(v);
    }
}

void Report(benchmark::State& state, size_t found)
{
    state.counters["per_object"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate |
                                                          benchmark::Counter::kInvert);
    state.counters["found_per_query"] =
        static_cast<double>(found) / static_cast<double>(state.iterations() * state.range(0));
}

void BM_Index(benchmark::State& state)
{
    Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    const CPhysicalManager::Physicals& all = CPhysicalManager::GetSingleton()->GetPhysicals();
    std::vector<CPhysical*> found;
    size_t total = 0;
    for (auto _ : state) {
        MoveAll(static_cast<float>(state.range(1)));
        scene->UpdateScene();
        for (CPhysical* p : all) {
            scene->GetPhysicalsInRadius(p->GetPosition(), kQueryRadius, PHYSICAL_ACTORS, found);
            total += found.size();
        }
    }
    Report(state, total);
}

void BM_Scan(benchmark::State& state)
{
    Populate(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const CPhysicalManager::Physicals& all = CPhysicalManager::GetSingleton()->GetPhysicals();
    std::vector<CPhysical*> found;
    size_t total = 0;
    for (auto _ : state) {
        MoveAll(static_cast<float>(state.range(1)));
        for (CPhysical* p : all) {
            found.clear();
            const sf::Vector2f& centre = p->GetPosition();
            // The same test as the index's, without the root.
            for (CPhysical* other : all) {
                const sf::Vector2f d = other->GetPosition() - centre;
                const float limit = other->GetCircleRadius() + kQueryRadius;
                if ((other->GetCategory() & PHYSICAL_ACTORS) && d.x * d.x + d.y * d.y < limit * limit)
                    found.push_back(other);
            }
            total += found.size();
        }
    }
    Report(state, total);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 128})->Args({10000, 128})->Args({1000, 64})->Args({10000, 202});
    b->ArgNames({"objects", "side"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Index)->Apply(Sizes);
BENCHMARK(BM_Scan)->Apply(Sizes);

}  // namespace

int main(int argc, char** argv)
{
    return RunWorldBenchmarks(argc, argv);
}

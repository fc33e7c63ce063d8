// One logic step of N monsters (their AI off, so each keeps walking its own
// way and turns back at the map's edges) among N / 10 walls: BM_LogicStep runs
// the game logic's object step with the collision pass and the scene index's
// re-filing, as every fixed step of 25 ms does. BM_Updates, BM_Scene and
// BM_Collisions time the three parts alone. The first argument is the number
// of monsters, the second the map's side in map units; the same density (one
// monster per 10 tiles) at 1,000, 2,000 and 5,000, and a crowded 64 by 64
// map. Counters: CPU time per monster ("per_actor") and the overlapping pairs
// pushed apart in a step ("contacts"). BM_LogicStepWithAI runs the same step
// with every monster's AI on: 1,000 melee chasers after two players on a large
// map with walls, the four path fields rebuilt on their timers; BM_AIOnly
// times the monsters' AI alone and BM_PathField one rebuild of one field.
// Run from the project root:
//   build/tools/bench_logic/bench_logic
#include "CGame.h"
#include "Logic/AI/CAISchemeManager.h"
#include "Logic/AI/CActorAI.h"
#include "Logic/AI/CQuickChaserScheme.h"
#include "Logic/AI/CShortestPaths.h"
#include "Logic/CEnemy.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Map/CCollisionMap.h"
#include "Map/CMap.h"
#include "Logic/Stats/EAspect.h"
#include "Logic/CLogic.h"
#include "Logic/CPhysicalManager.h"
#include "Logic/Collisions.h"
#include "Logic/MapObjects/CWall.h"
#include "Map/CMapManager.h"
#include "Rendering/Animations/CAnimSet.h"
#include "SceneManager/CQuadTreeSceneManager.h"

#include "WorldBenchMain.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

const float kStep = 0.025f;

CAnimSet& MonsterAnimations()
{
    static CAnimSet set;
    if (!set.GetAnimName(CAnimSet::acDefault).empty())
        return set;
    set.SetAnimation(CAnimSet::acDefault, "slime-idle");
    set.SetAnimation(CAnimSet::acMove, "slime-walk");
    set.SetAnimation(CAnimSet::acDeath, "slime-death");
    return set;
}

void File(CQuadTreeSceneManager* scene, CPhysical* p)
{
    // Filed again with its category and place known, as a map does.
    scene->RemoveSceneNode(p->GetSceneNode(), false);
    scene->AddSceneNode(p->GetSceneNode());
}

void Populate(int count, int side)
{
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    manager->Clear(true);
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    scene->Initialize(sf::Vector2i(side, side));
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> place(1.0f, side - 1.0f);
    std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
    std::uniform_real_distribution<float> radius(0.3f, 0.6f);
    CAnimSet& animations = MonsterAnimations();
    for (int i = 0; i < count / 10; ++i) {
        CWall* wall = manager->CreateWall(L"");
        wall->SetCategory(PHYSICAL_WALL);
        wall->SetBoundingRect(sf::Vector2f(2.0f, 1.0f));
        wall->SetPosition(sf::Vector2f(place(random), place(random)), true);
        File(scene, wall);
    }
    for (int i = 0; i < count; ++i) {
        CEnemy* monster = manager->CreateEnemy(L"");
        monster->SetCategory(PHYSICAL_MONSTER);
        monster->SetAnimSet(&animations);
        monster->SetBoundingCircle(radius(random));
        monster->SetPosition(sf::Vector2f(place(random), place(random)), true);
        monster->SetVelocity(sf::Vector2f(speed(random), speed(random)));
        monster->SetMovementKind(CActor::mkMoving);
        File(scene, monster);
    }
    scene->UpdateScene();
}

// What the AI would do: turn back at the edges.
void TurnBackAtEdges(float side)
{
    for (CPhysical* p : CPhysicalManager::GetSingleton()->GetPhysicals()) {
        sf::Vector2f v = p->GetVelocity();
        const sf::Vector2f& pos = p->GetPosition();
        if ((pos.x < 1.5f && v.x < 0.0f) || (pos.x > side - 1.5f && v.x > 0.0f))
            v.x = -v.x;
        if ((pos.y < 1.5f && v.y < 0.0f) || (pos.y > side - 1.5f && v.y > 0.0f))
            v.y = -v.y;
        p->SetVelocity(v);
    }
}

// Pairs of monsters that overlap, the work the pass pushes apart.
int CountContacts()
{
    const CPhysicalManager::Physicals& all = CPhysicalManager::GetSingleton()->GetPhysicals();
    int contacts = 0;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const sf::Vector2f d = all[i]->GetPosition() - all[j]->GetPosition();
            const float r = all[i]->GetCircleRadius() + all[j]->GetCircleRadius();
            if (d.x * d.x + d.y * d.y < r * r)
                ++contacts;
        }
    return contacts;
}

// The pairs the pass offers in one step, as its walk of the tree meets them,
// and how many of them involve an entry filed above the leaves.
void CountOffered(double& offered, double& aboveLeaves)
{
    CQuadTreeSceneManager::Nodes& nodes = Map::CMapManager::GetSingleton()->GetSceneManager()->GetQuadTreeNodes();
    offered = 0.0;
    aboveLeaves = 0.0;
    for (CQuadTreeSceneNode& node : nodes) {
        const double moving = static_cast<double>(node.GetMovingNodes().size());
        const double statics = static_cast<double>(node.GetStaticNodes().size());
        double ancestorsMoving = 0.0, ancestorsStatic = 0.0;
        for (int p = node.GetParent(); p >= 0; p = nodes[p].GetParent()) {
            ancestorsMoving += static_cast<double>(nodes[p].GetMovingNodes().size());
            ancestorsStatic += static_cast<double>(nodes[p].GetStaticNodes().size());
        }
        const double withAncestors = moving * (ancestorsMoving + ancestorsStatic) + statics * ancestorsMoving;
        const double own = moving * (moving - 1.0) / 2.0 + moving * statics;
        offered += own + withAncestors;
        aboveLeaves += withAncestors + (node.HasChildren() ? own : 0.0);
    }
}

enum EPart
{
    kWhole,
    kUpdates,
    kScene,
    kCollisions
};

void Step(EPart part, CQuadTreeSceneManager* scene)
{
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    switch (part) {
    case kWhole:
        CLogic::UpdatePhysicals(kStep);
        scene->UpdateScene();
        break;
    case kUpdates: {
        CPhysicalManager::CPassScope pass;
        for (size_t i = 0; i < manager->GetPhysicals().size(); ++i)
            manager->GetPhysicals()[i]->Update(kStep);
        break;
    }
    case kScene:
        scene->UpdateScene();
        break;
    case kCollisions:
        Collisions::CheckAllCollisions();
        break;
    }
}

void Run(benchmark::State& state, EPart part)
{
    const int count = static_cast<int>(state.range(0));
    const int side = static_cast<int>(state.range(1));
    Populate(count, side);
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    // Let the crowd settle into its walking state before timing.
    for (int i = 0; i < 40; ++i) {
        Step(kWhole, scene);
        TurnBackAtEdges(static_cast<float>(side));
    }
    for (auto _ : state) {
        Step(part, scene);
        state.PauseTiming();
        // The other parts still run, untimed, so the crowd keeps moving.
        if (part != kWhole && part != kUpdates)
            Step(kUpdates, scene);
        if (part == kUpdates || part == kCollisions)
            scene->UpdateScene();
        if (part == kUpdates || part == kScene)
            Collisions::CheckAllCollisions();
        TurnBackAtEdges(static_cast<float>(side));
        state.ResumeTiming();
    }
    state.counters["per_actor"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["contacts"] = CountContacts();
    double offered = 0.0, aboveLeaves = 0.0;
    CountOffered(offered, aboveLeaves);
    state.counters["pairs"] = offered;
    state.counters["pairs_above_leaves"] = aboveLeaves;
    CPhysicalManager::GetSingleton()->Clear(true);
}

CShortestPaths* const* Fields()
{
    static CShortestPaths* const fields[] = {
        CQuickChaserScheme::mNarrowPathsToPlayer0.get(), CQuickChaserScheme::mWidePathsToPlayer0.get(),
        CQuickChaserScheme::mNarrowPathsToPlayer1.get(), CQuickChaserScheme::mWidePathsToPlayer1.get()};
    return fields;
}

// A map of that side for the walkability grid, the crowd as chasers and two players.
void PopulateChase(int count, int side)
{
    static Map::CMap map;
    map.Resize(side, side, "data/maps/themes/test/rgrass.png");
    Map::CMapManager::GetSingleton()->SetCurrentMap(&map);
    Populate(count, side);
    CPhysicalManager* manager = CPhysicalManager::GetSingleton();
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    for (unsigned n = 0; n < 2; ++n) {
        CPlayer* player = manager->CreatePlayer(L"player" + std::to_wstring(n));
        player->SetCategory(PHYSICAL_PLAYER);
        player->SetBoundingCircle(0.4f);
        player->SetPosition(sf::Vector2f(side * (0.3f + 0.4f * n), side * 0.5f), true);
        File(scene, player);
        CPlayerManager::GetSingleton()->RegisterPlayer(player, n);
    }
    CCollisionMap* grid = Map::CMapManager::GetSingleton()->GetCollisionMap();
    grid->Initialize(sf::Vector2i(side * 4, side * 4));
    CAIScheme* chaser = CAISchemeManager::GetSingleton()->GetScheme(L"melee-chaser");
    for (CPhysical* p : manager->GetPhysicals()) {
        CEnemy* monster = dynamic_cast<CEnemy*>(p);
        if (!monster)
            continue;
        monster->GetStats()->SetBaseAspect(aSpeed, 2.5f);
        monster->GetStats()->SetBaseAspect(aTurnSpeed, 360.0f);
        dynamic_cast<CActorAI*>(monster->GetController())->SetScheme(chaser, 1.0f);
    }
    for (int i = 0; i < 4; ++i)
        Fields()[i]->Update();
}

void ChaseStep(CQuadTreeSceneManager* scene)
{
    for (int i = 0; i < 4; ++i)
        Fields()[i]->FrameStarted(kStep);
    CAISchemeManager::GetSingleton()->FrameStarted(kStep);
    CLogic::UpdatePhysicals(kStep);
    scene->UpdateScene();
}

void BM_LogicStepWithAI(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    PopulateChase(count, static_cast<int>(state.range(1)));
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    for (int i = 0; i < 40; ++i)
        ChaseStep(scene);
    for (auto _ : state)
        ChaseStep(scene);
    state.counters["per_actor"] =
        benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
    state.counters["contacts"] = CountContacts();
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
    CPhysicalManager::GetSingleton()->Clear(true);
}

void BM_AIOnly(benchmark::State& state)
{
    PopulateChase(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();
    for (int i = 0; i < 40; ++i)
        ChaseStep(scene);
    std::vector<CActorAI*> ais;
    for (CPhysical* p : CPhysicalManager::GetSingleton()->GetPhysicals())
        if (CEnemy* monster = dynamic_cast<CEnemy*>(p))
            ais.push_back(dynamic_cast<CActorAI*>(monster->GetController()));
    for (auto _ : state) {
        for (CActorAI* ai : ais)
            ai->Update(kStep);
        state.PauseTiming();
        ChaseStep(scene);
        state.ResumeTiming();
    }
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
    CPhysicalManager::GetSingleton()->Clear(true);
}

void BM_PathField(benchmark::State& state)
{
    PopulateChase(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        Fields()[state.range(2)]->Update();
    CPlayerManager::GetSingleton()->UnregisterPlayer(0);
    CPlayerManager::GetSingleton()->UnregisterPlayer(1);
    CPhysicalManager::GetSingleton()->Clear(true);
}

void BM_LogicStep(benchmark::State& state) { Run(state, kWhole); }
void BM_Updates(benchmark::State& state) { Run(state, kUpdates); }
void BM_Scene(benchmark::State& state) { Run(state, kScene); }
void BM_Collisions(benchmark::State& state) { Run(state, kCollisions); }

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1000, 100})->Args({2000, 141})->Args({5000, 224})->Args({1000, 64})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_LogicStep)->Apply(Sizes);
BENCHMARK(BM_Updates)->Apply(Sizes);
BENCHMARK(BM_Scene)->Apply(Sizes);
BENCHMARK(BM_Collisions)->Apply(Sizes);
BENCHMARK(BM_LogicStepWithAI)->Args({1000, 200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AIOnly)->Args({1000, 200})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathField)->Args({1000, 200, 0})->Args({1000, 200, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunWorldBenchmarks(argc, argv);
}

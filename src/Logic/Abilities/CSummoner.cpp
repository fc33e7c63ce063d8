#include "Logic/Abilities/CSummoner.h"

#include "Logic/Abilities/CSummonContainer.h"
#include "Logic/CActor.h"
#include "Logic/Effects/CComputedValueFactory.h"
#include "Logic/Effects/CEffectManager.h"
#include "Logic/Factory/CActorTemplate.h"
#include "Logic/PhysicalCategories.h"
#include "Map/CMapManager.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "Utils/CXml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

const float kDefault = 10000.0f;
// Templates without a radius would make cells of size 0 and a grid without end.
const float kMinCellSize = 0.25f;
const int kRings = 4;
// What a summoned actor must not stand in: players, monsters, NPCs, lairs, walls, doors, obstacles.
const int kBlockers = PHYSICAL_PLAYER | PHYSICAL_MONSTER | PHYSICAL_NPC | PHYSICAL_LAIR | PHYSICAL_WALL | PHYSICAL_DOOR
                      | PHYSICAL_OBSTACLE;

float Distance(const sf::Vector2f& a, const sf::Vector2f& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The square grid of cells of size c around a centre that one scan looks at.
struct SPlacementGrid
{
    sf::Vector2f mCentre;
    float mCell;
    int mSide;

    sf::Vector2f CellCentre(int k) const
    {
        const float start = mCell * static_cast<float>(-mSide) * 0.5f;
        return {mCentre.x + start + mCell * (static_cast<float>(k % mSide) + 0.5f),
                mCentre.y + start + mCell * (static_cast<float>(k / mSide) + 0.5f)};
    }
};

bool IsTaken(const sf::Vector2f& place, const std::vector<CPhysical*>& around)
{
    for (CPhysical* physical : around)
        if (physical->GetCircleRadius() > Distance(physical->GetPosition(), place))
            return true;
    return false;
}

// The numbers of the free cells of the grid that lie in the ring from m to R.
std::vector<int> FreeCells(const SPlacementGrid& grid, float minRadius, float radius,
                           const std::vector<CPhysical*>& around)
{
    std::vector<int> free;
    for (int k = 0; k < grid.mSide * grid.mSide; ++k) {
        const sf::Vector2f place = grid.CellCentre(k);
        const float d = Distance(place, grid.mCentre);
        if (d >= minRadius && d <= radius && !IsTaken(place, around))
            free.push_back(k);
    }
    return free;
}

void Shuffle(std::vector<int>& cells)
{
    for (std::size_t p = 1; p < cells.size(); ++p)
        std::swap(cells[p], cells[static_cast<unsigned>(rand()) % static_cast<unsigned>(p + 1)]);
}

}  // namespace

CSummoner::CSummoner()
    : mTemplate(nullptr), mMinRadius(kDefault, 0, 0, 0), mCount(kDefault, 0, 0, 0), mTtl(kDefault, 0, 0, 0)
{
}

void CSummoner::Load(CXml& xml, rapidxml::xml_node<char>* node)
{
    mTtl = CComputedValueFactory::Parse(xml, xml.GetChild(node, "ttl"), kDefault);              // seconds, recorded only
    mMinRadius = CComputedValueFactory::Parse(xml, xml.GetChild(node, "min-radius"), kDefault);  // map units
    mCount = CComputedValueFactory::Parse(xml, xml.GetChild(node, "count"), kDefault);          // actors per summon
    mTemplate = nullptr;
    // "value": the file of an actor template; anything else summons nothing.
    rapidxml::xml_node<char>* element = xml.GetChild(node, "template");
    if (!element)
        return;
    const std::string file = xml.GetString(element, "value");
    CPhysicalTemplate* found = System::Resource::CResourceManager::GetSingleton()->GetPhysicalTemplate(file);
    mTemplate = dynamic_cast<CActorTemplate*>(found);
    if (!mTemplate)
        fprintf(stderr, "WARNING: %s: summoner template `%s' is no actor template; nothing will be summoned\n",
                xml.Where(element).c_str(), file.c_str());
}

float CSummoner::CellSize() const { return std::max(mTemplate->GetRadiusMax(), kMinCellSize); }

int CSummoner::Summon(CPhysical* target, ExecutionContextPtr context)
{
    if (!mTemplate) {
        fprintf(stderr, "WARNING: summoner without an actor template, nothing summoned\n");
        return 0;
    }
    // Nothing but an actor keeps a record, and unrecorded actors would never be dismissed.
    CSummonContainer* container = target ? target->GetSummonContainer() : nullptr;
    if (!container)
        return 0;
    const int count = static_cast<int>(mCount.Evaluate(context));
    const float ttl = mTtl.Evaluate(context);
    const float minRadius = mMinRadius.Evaluate(context);
    const float cell = CellSize();
    CQuadTreeSceneManager* scene = Map::CMapManager::GetSingleton()->GetSceneManager();

    std::vector<int> free;
    SPlacementGrid grid{target->GetPosition(), cell, 1};
    std::vector<CPhysical*> around;
    for (int ring = 0; ring < kRings; ++ring) {
        const float radius = 1.0f + static_cast<float>(ring);
        if (minRadius > radius)
            continue;
        scene->GetPhysicalsInRadius(target->GetPosition(), radius, kBlockers, around);
        grid = SPlacementGrid{target->GetPosition(), cell, static_cast<int>(radius / cell + 1.0f)};
        free = FreeCells(grid, minRadius, radius, around);
        if (static_cast<int>(free.size()) >= count)
            break;
        // The same grid moved by half a cell finds places between the first ones.
        grid.mCentre += sf::Vector2f(cell * 0.5f, cell * 0.5f);
        free = FreeCells(grid, minRadius, radius, around);
        if (static_cast<int>(free.size()) >= count)
            break;
    }

    std::vector<Memory::CSafePtr<CActor>> made;
    if (!free.empty()) {
        // Shuffled even for a count of 0, so later draws stay where they were.
        Shuffle(free);
        const int n = std::min(static_cast<int>(free.size()), count);
        for (int j = 0; j < n; ++j) {
            Memory::CSafePtr<CActor> actor = CreateSummoned(grid.CellCentre(free[j]));
            if (actor)
                made.push_back(actor);
        }
    }
    container->RegisteredSummoned(made, this, ttl);
    return static_cast<int>(made.size());
}

Memory::CSafePtr<CActor> CSummoner::CreateSummoned(sf::Vector2<float> position)
{
    if (!mTemplate)
        return Memory::CSafePtr<CActor>();
    CActor* actor = dynamic_cast<CActor*>(mTemplate->Create(L""));
    if (actor)
        actor->SetPosition(position, false);
    return Memory::CSafePtr<CActor>(actor);
}

void CSummoner::RegisterWith(CEffectManager& effects)
{
    effects.SetDeferredMaker(EffectTypes::ptSummoner, [] { return new CSummoner(); });
    effects.SetExternalAction(EffectTypes::etSummon, [](const CEffectManager::SActionCall& call) {
        // The node holds the object as the loadable the maker made.
        auto* loadable = CEffectManager::GetSingleton()->GetParamNode(call.mOffset, EffectTypes::ptSummoner)
                             .GetObject<IDefferedLoadable>();
        auto* summoner = dynamic_cast<CSummoner*>(loadable);
        if (summoner && call.mTarget)
            summoner->Summon(call.mTarget, call.mContext);
    });
}

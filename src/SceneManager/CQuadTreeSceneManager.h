// The scene index of the current map: a complete quad tree of four levels
// (85 nodes, the leaves an 8 by 8 grid over the map) filing every game object
// and decoration; queries by circle, segment, point and category. Owned by
// Map::CMapManager, which rebuilds it per map and steps it every frame.
#pragma once

#include "SceneManager/CQuadTreeSceneNode.h"
#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>
#include <cstddef>
#include <vector>

class CPhysical;
class CSceneNode;

class CQuadTreeSceneManager
{
public:
    static constexpr int LEVELS = 4;
    static constexpr int NODES_COUNT = 85;
    static constexpr int LEAVES_PER_SIDE = 8;
    static constexpr int CATEGORY_COUNTERS = 32;
    // The largest scale, size or radius, of either sign, that maps and
    // templates may give what is filed here: the largest map side. Entries
    // past it would only ever sit in the root.
    static constexpr float MAX_EXTENT = 4096.0f;
    // Within MAX_EXTENT either way; NaN is not.
    static bool IsExtent(float value) { return value >= -MAX_EXTENT && value <= MAX_EXTENT; }

    typedef std::vector<CQuadTreeSceneNode> Nodes;

    CQuadTreeSceneManager();
    ~CQuadTreeSceneManager();
    CQuadTreeSceneManager(const CQuadTreeSceneManager&) = delete;
    CQuadTreeSceneManager& operator=(const CQuadTreeSceneManager&) = delete;

    // Map units.
    void Initialize(const sf::Vector2i& size);
    void BuildLogicalStructure();

    void AddSceneNode(CSceneNode* entry);
    void RemoveSceneNode(CSceneNode* entry, bool destroy);
    int GetNodeIdContaining(CSceneNode* entry) const;

    // Re-files the entries that left their node, and those that took a moving
    // category since they were filed, then recounts the categories.
    void UpdateScene();
    // The view in map units.
    void CullVisibility(const Rect<float>& view);

    void GetPhysicalsInRadius(const sf::Vector2f& centre, float radius, int mask,
                              std::vector<CPhysical*>& out) const;
    void GetPhysicalsBetweenPoints(const sf::Vector2f& a, const sf::Vector2f& b, float distance, int mask,
                                   std::vector<CPhysical*>& out) const;
    CSceneNode* GetPhysicalAt(const sf::Vector2f& point) const;
    CSceneNode* GetDisplayableAt(const sf::Vector2f& point) const;

    // Both read the counts of the last UpdateScene.
    bool ContainsPhysicals(int mask) const;
    int GetPhysicalCount(int mask) const;
    void SceneStats(int& visible, int& total) const;

    // Empty before the first Initialize; node i has id i.
    Nodes& GetQuadTreeNodes() { return mNodes; }
    const Nodes& GetQuadTreeNodes() const { return mNodes; }
    CQuadTreeSceneNode* GetNode(int id) const;
    const sf::Vector2i& GetSize() const { return mSize; }
    // The root's rectangle, (0, 0, width, height).
    Rect<float> GetRootRect() const;

    void DropResources();
    // DropResources, then deletes the objects it marked.
    void ClearScene();

    // Node id of the cell (x, y) at a level.
    static int NodeId(int level, int x, int y);

private:
    template <typename Test>
    void CollectPhysicals(int x1, int y1, int x2, int y2, int mask, Test test,
                          std::vector<CPhysical*>& out) const;
    bool RefileIfLeft(CQuadTreeSceneNode& node, CQuadTreeSceneNode::Entries& list, std::size_t index,
                      bool kindChanged);
    void RecountCategories();
    int LeafColumn(float x) const;
    int LeafRow(float y) const;

    sf::Vector2i mSize;
    sf::Vector2f mCellsPerUnit;
    // By value; made whole in Initialize and never resized, so a node with
    // entries is never copied or moved.
    Nodes mNodes;
    int mVisibleCount;
    int mEntryCount;
    int mCategoryCounters[CATEGORY_COUNTERS];
};

// One ability tree of one player on screen, and the shop for its levels: a
// holder per node whose look says owned, buyable or neither, a buy button
// with the ability's icon, the level, lines from each prerequisite and a
// tooltip with a live purchase status. Rebuilt from the player when mRefresh
// asks; owned by its parent widget, the node tooltips by the GUI root.
#pragma once

#include "GUI/CGUIObject.h"

#include <list>
#include <string>
#include <vector>

class CAbilityTree;
class CHudSprite;
class CPlayer;
struct SAbilityNode;

namespace System {
namespace Resource {
class CImage;
}
}  // namespace System

namespace GUI {

class CButton;
class CImageBox;
class CTextArea;
class CWindow;

class CAbilityTreeDisplayer : public CGUIObject
{
public:
    static constexpr float HOLDER_SIZE = 15.0f;
    static constexpr float DEPLINE_WIDTH = 5.0f;

    // One laid-out node. Its widgets belong to the GUI tree, its line sprites to it.
    class CAbilityNodeMirror
    {
    public:
        virtual ~CAbilityNodeMirror() = default;

        // Deletes the node's widgets, its tooltip and its lines.
        void Release();
        // The tree's index among the player's trees and the node's in the tree; -1 when not found.
        void GetAbilityAddress(int& tree, int& node) const;
        // The buy button's click.
        void AddAbilityCallback();

        const SAbilityNode* mNode = nullptr;
        CTextArea* mLevelText = nullptr;
        CImageBox* mHolder = nullptr;
        CButton* mButton = nullptr;
        CWindow* mTooltip = nullptr;
        std::vector<CHudSprite*> mDependencyLines;
        int mLevel = 0;
        bool mBuyable = false;
    };

    CAbilityTreeDisplayer(const std::string& name, CGUIObject* parent, unsigned int layer, int player,
                          const std::string& treeCode);
    ~CAbilityTreeDisplayer() override;

    void SetHolderImage(const std::string& image, float padding);
    void SetDependencyLineImage(const std::string& image);
    void UpdateSprites(float dt) override;
    void LoadAbilityNode(const SAbilityNode& node);

    int GetPlayerNumber() const { return mPlayer; }
    const std::string& GetTreeCode() const { return mTreeCode; }
    // Another tree of the same player, built afresh at the next visible pass.
    void SetTreeCode(const std::string& code);
    const CAbilityTree* GetTree() const { return mTree; }
    const std::list<CAbilityNodeMirror>& GetNodes() const { return mNodes; }
    const std::vector<std::vector<int>>& GetRows() const { return mRows; }
    CImageBox* GetHoverBorder() const { return mHoverBorder; }
    // The record whose buy button this is; null when none.
    const CAbilityNodeMirror* FindNodeOfButton(const CGUIObject* button) const;

    bool mRefresh;
    std::string mBoughtHolderImage;
    std::string mBuyableHolderImage;
    std::string mLevelFont;
    float mLevelFontSize;

private:
    CPlayer* Player() const;
    void FindTree(const CPlayer* player);
    void Rebuild(CPlayer* player);
    void SetWindowBackground();
    void PlaceNodes();
    void ReadOwnership(CPlayer* player);
    void PlaceLines();
    void PlaceLevels(CPlayer* player);
    void ShowLines(bool visible);
    void UpdateHover(const CPlayer* player);
    void UpdateHolderImages();
    // Holder height in percent of the displayer: square in pixels.
    float HolderHeight() const;
    std::wstring KeySequence(const std::string& trigger) const;
    std::wstring Description(const SAbilityNode& node) const;

    std::string mTreeCode;
    CAbilityTree* mTree;
    int mPlayer;
    System::Resource::CImage* mDependencyLineImage;
    std::string mEmptyHolderImage;
    float mHolderPadding;
    std::list<CAbilityNodeMirror> mNodes;
    std::vector<std::vector<int>> mRows;
    CImageBox* mHoverBorder;
};

}  // namespace GUI

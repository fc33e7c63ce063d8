/*
 * Shows one of a player's ability trees as rows of icon buttons joined by lines, sells levels on a
 * click and lets owned abilities be dragged out. UpdateSprites drives it: while visible it looks
 * the tree up anew, rebuilds the records if there are none or a refresh is pending, then updates
 * hover and holder images. A rebuild makes the widgets first, then places them and reads what the
 * player owns. A purchase only sets mRefresh, and the next visible update does the work. Records
 * point at the tree's own nodes, and ownership and indices are found by comparing those addresses.
 */
#include "GUI/CAbilityTreeDisplayer.h"

#include "GUI/CButton.h"
#include "GUI/CGameScreens.h"
#include "GUI/CImageBox.h"
#include "GUI/CInventoryDisplayer.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocalizator.h"
#include "GUI/WidgetSprites.h"
#include "Input/CBindManager.h"
#include "Logic/Abilities/CAbility.h"
#include "Logic/Abilities/CAbilityPerformer.h"
#include "Logic/Abilities/CAbilityTree.h"
#include "Logic/CLogic.h"
#include "Logic/CPlayer.h"
#include "Logic/CPlayerManager.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"
#include "Rendering/CQMSprite.h"
#include "ResourceManager/CImage.h"
#include "ResourceManager/CResourceManager.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace GUI {

namespace {

const unsigned int kTooltipLayer = 10;
const char* const kHoverBorderImage = "data/GUI/abilities-hover-border.png";
const char* const kTooltipBackground = "data/GUI/transparent-black.png";
const int kConstructorRows = 5;
const int kLastRow = 4;
// The line rule's own constant, not pi.
const float kHalfTurnConstant = 3.1415f;

// A node button that offers its icon as the drag icon, so an owned ability
// can be dragged from the tree into an ability slot.
class CNodeButton : public CButton
{
public:
    using CButton::CButton;
    CHudSprite* GetDragIcon() override { return GetSprite(); }
};

// Abilities of these classes get the passive text in their tooltip instead of a key sequence, and
// their buttons do not allow dragging.
bool IsPassiveClass(const CAbility* ability)
{
    const CAbility::EAbilityClass kind = ability->GetClass();
    return kind == CAbility::acNone || kind == CAbility::acPassive || kind == CAbility::acExport;
}

// Matches by the node's address, not by its ability, so two nodes that share an ability are owned
// separately. Null means not owned, or no player.
const SAbilityInstance* OwnedInstance(CPlayer* player, const SAbilityNode* node)
{
    if (!player)
        return nullptr;
    for (const SAbilityInstance& instance : player->GetAbilityPerformer().GetInstances())
        if (instance.mNode == node)
            return &instance;
    return nullptr;
}

// Copies char by char without decoding, so the text has to be plain ASCII; Narrow below has the
// same condition.
std::wstring Widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += static_cast<char>(c);
    return narrow;
}

const std::wstring& Text(const char* key)
{
    return CLocalizator::GetSingleton()->GetText(key);
}

}  // namespace

CAbilityTreeDisplayer* CGUIObject::CreateAbilityTreeDisplayer(const std::string& name, int player,
                                                              const std::string& treeCode, bool customLayer,
                                                              unsigned int layer)
{
    return Create<CAbilityTreeDisplayer>(name, customLayer, layer, player, treeCode);
}

// No node is built here: mNodes stays empty, and that alone makes the first visible update that
// finds the tree build them.
CAbilityTreeDisplayer::CAbilityTreeDisplayer(const std::string& name, CGUIObject* parent, unsigned int layer,
                                             int player, const std::string& treeCode)
    : CGUIObject(name, GT_ABILITY_TREE, parent, layer),
      mRefresh(false),
      mLevelFontSize(10.0f),
      mTreeCode(treeCode),
      mTree(nullptr),
      mPlayer(player),
      mDependencyLineImage(nullptr),
      mHolderPadding(0.0f),
      mRows(kConstructorRows),
      mHoverBorder(nullptr)
{
    mChildLayerStep = 0;
    mHoverBorder = CreateImageBox("hovered-ability-border");
    mHoverBorder->AddImageToSequence(kHoverBorderImage);
    mHoverBorder->SetSequenceState(0);
    mHoverBorder->SetVisible(false, true);
    // A frame only: it must not take the pointer from the button it surrounds.
    CRoot::GetSingleton()->UnregisterObject(mHoverBorder);
}

CAbilityTreeDisplayer::~CAbilityTreeDisplayer()
{
    // The widgets go with the tree; the lines are drawables of the records.
    for (CAbilityNodeMirror& record : mNodes)
        for (CHudSprite* line : record.mDependencyLines)
            DestroyWidgetDrawable(line);
}

void CAbilityTreeDisplayer::SetHolderImage(const std::string& image, float padding)
{
    // Nothing is redrawn here. UpdateHolderImages picks up the new image at the next visible
    // update, but the padding reaches only holders made afterwards.
    mEmptyHolderImage = image;
    mHolderPadding = padding;
}

void CAbilityTreeDisplayer::SetDependencyLineImage(const std::string& image)
{
    // Read when a node's lines are created, so it has to be set before the first build; lines
    // already made keep their image until a rebuild.
    mDependencyLineImage = System::Resource::CResourceManager::GetSingleton()->GetImage(image);
}

void CAbilityTreeDisplayer::SetTreeCode(const std::string& code)
{
    mTreeCode = code;
    // The request stays pending while the tree is hidden or the code matches none of the player's
    // trees; until then the old records remain.
    mRefresh = true;
}

CPlayer* CAbilityTreeDisplayer::Player() const
{
    // Looked up at each call instead of being kept as a pointer, so callers have to allow for
    // null.
    return CPlayerManager::GetSingleton()->GetPlayerByNumber(mPlayer);
}

const CAbilityTreeDisplayer::CAbilityNodeMirror*
CAbilityTreeDisplayer::FindNodeOfButton(const CGUIObject* button) const
{
    // The test for a null button keeps it from matching a record whose mButton is null.
    for (const CAbilityNodeMirror& record : mNodes)
        if (button && record.mButton == button)
            return &record;
    return nullptr;
}

float CAbilityTreeDisplayer::HolderHeight() const
{
    // Also catches a NaN height, and keeps the division below from running on zero.
    if (!(mGlobalSize.y > 0.0f))
        return HOLDER_SIZE;
    // Makes the holder square on the screen although its sides are percentages of different
    // lengths: in a tree of 800 by 400 the height is twice HOLDER_SIZE percent, and both sides
    // come out equal.
    return HOLDER_SIZE * mGlobalSize.x / mGlobalSize.y;
}

void CAbilityTreeDisplayer::FindTree(const CPlayer* player)
{
    // Cleared first, so that each early return and an unknown code leave null instead of the tree
    // found last time.
    mTree = nullptr;
    if (!player || !player->GetAbilityTrees())
        return;
    const int index = player->FindAbilityTree(mTreeCode);
    const std::vector<CAbilityTree*>& trees = *player->GetAbilityTrees();
    if (index >= 0 && static_cast<size_t>(index) < trees.size())
        mTree = trees[static_cast<size_t>(index)];
}

void CAbilityTreeDisplayer::UpdateSprites(float)
{
    // The lines are drawables of the records, not child widgets, so they have to be hidden here by
    // hand. Everything else waits until the tree is visible again.
    if (!mVisible) {
        ShowLines(false);
        return;
    }
    CPlayer* player = Player();
    FindTree(player);
    // FindTree sets mTree only for an existing player, so Rebuild and the methods it calls may use
    // the player without a check.
    if ((mNodes.empty() || mRefresh) && mTree)
        Rebuild(player);
    if (!mNodes.empty())
        ShowLines(true);
    UpdateHover(player);
    UpdateHolderImages();
}

void CAbilityTreeDisplayer::Rebuild(CPlayer* player)
{
    // A first build with no refresh pending keeps the five rows of the constructor; otherwise the
    // tree's own count is taken, but at least one, as PlaceNodes needs a row to put nodes in.
    if (mRefresh) {
        mRows.assign(static_cast<size_t>(std::max(mTree->GetRowCount(), 1)), std::vector<int>());
        for (CAbilityNodeMirror& record : mNodes)
            record.Release();
        mNodes.clear();
        mRefresh = false;
    }
    SetWindowBackground();
    for (const SAbilityNode& node : mTree->GetNodes())
        LoadAbilityNode(node);
    // The order matters: placing needs all records, and the lines and level texts are laid out
    // from the holder positions set here.
    PlaceNodes();
    ReadOwnership(player);
    PlaceLines();
    PlaceLevels(player);
}

void CAbilityTreeDisplayer::SetWindowBackground()
{
    // The background goes to the grandparent, and only if that is a window; in any other layout it
    // is left alone.
    CGUIObject* above = mParent ? mParent->GetParent() : nullptr;
    if (above && above->GetType() == GT_WINDOW)
        static_cast<CWindow*>(above)->SetBackgroundImage(Narrow(mTree->GetBackground()));
}

std::wstring CAbilityTreeDisplayer::KeySequence(const std::string& trigger) const
{
    if (trigger.empty())
        return std::wstring();
    // A negative player number is raised to 0, since the cast to unsigned would turn it into a
    // huge one.
    const System::Input::CBindManager* scheme =
        System::Input::CBindManager::GetActualBindManager(static_cast<unsigned>(std::max(mPlayer, 0)));
    // Letters a to d stand for ability keys 0 to 3 and others are shown as they are. With the
    // trigger "ab", key 0 bound to Q and key 1 unbound, the result is " (Q,b)".
    std::string sequence = " (";
    for (size_t i = 0; i < trigger.size(); ++i) {
        if (i > 0)
            sequence += ",";
        const char letter = trigger[i];
        std::string entry(1, letter);
        if (scheme && letter >= 'a' && letter <= 'd') {
            const std::string digit(1, static_cast<char>('0' + (letter - 'a')));
            const std::map<std::string, int>& binds = scheme->GetBinds();
            // The AbiX bind is a fallback, read only when there is no Abi bind of that number.
            auto bind = binds.find("Abi-" + digit);
            if (bind == binds.end())
                bind = binds.find("AbiX-" + digit);
            if (bind != binds.end())
                entry = KeyStrings::KeyToString(bind->second);
        }
        sequence += entry;
    }
    return Widen(sequence + ")");
}

std::wstring CAbilityTreeDisplayer::Description(const SAbilityNode& node) const
{
    // The node must have an ability; LoadAbilityNode checks that before it calls.
    const CAbility* ability = node.mAbility;
    std::wstring middle;
    if (IsPassiveClass(ability)) {
        middle = Text("ABI_PASSIVE");
    } else {
        const std::wstring keys = KeySequence(ability->mTrigger);
        if (!keys.empty())
            middle = Text("KEY_SEQUENCE") + keys + L"\n\n";
        middle += Text("DRAG_TO_USE");
    }
    return ability->mName + L"\n\n" + middle + L"\n\n" + ability->mDescription;
}

void CAbilityTreeDisplayer::LoadAbilityNode(const SAbilityNode& node)
{
    mNodes.emplace_back();
    CAbilityNodeMirror& record = mNodes.back();
    // Points into the tree's vector of nodes, so the record holds good only as long as that vector
    // does not reallocate.
    record.mNode = &node;
    // The number is the count of children so far: with 4 of them, a tree named t calls the next
    // one t_4.
    const auto nextName = [this](const char* separator) {
        return mName + separator + std::to_string(mChilds.size());
    };

    record.mLevelText = CreateTextArea(nextName("_"));
    record.mLevelText->SetColor(sf::Color::White);
    record.mLevelText->SetFont(mLevelFont, mLevelFontSize, GU_PIXELS);

    record.mHolder = CreateImageBox(nextName("_"));
    record.mHolder->SetPadding(mHolderPadding, mHolderPadding, mHolderPadding, mHolderPadding);
    record.mHolder->AddImageToSequence(mEmptyHolderImage);

    const std::string buttonName = nextName("_");
    record.mButton = record.mHolder->Create<CNodeButton>(buttonName, false, 0);
    record.mButton->SetPosition(0.0f, 0.0f, 100.0f, 100.0f);
    // The callback keeps this record's address, so mNodes has to be a container that does not move
    // its elements as it grows.
    record.mButton->mOnClick = fastdelegate::MakeDelegate(&record, &CAbilityNodeMirror::AddAbilityCallback);
    // A tree node without a loaded ability shows the empty holder and sells nothing.
    if (node.mAbility)
        record.mButton->SetImage(node.mAbility->mIcon, "", "");

    // The tooltip takes over the button's number: in a tree named t, button t_5 gets t_tooltip5.
    const std::string tooltipName = mName + "_tooltip" + buttonName.substr(mName.size() + 1);
    CRoot* root = CRoot::GetSingleton();
    // A window of the root and not a child of the tree or the holder, which is why Release removes
    // it separately.
    record.mTooltip = root->CreateWindow(tooltipName, true, kTooltipLayer);
    record.mTooltip->SetBackgroundImage(kTooltipBackground);
    record.mTooltip->SetVisible(false, true);
    record.mTooltip->mScrollOffset = ConvertToGlobalPosition(sf::Vector2f(0.075f, 0.0f));

    CTextArea* desc = record.mTooltip->CreateTextArea("desc");
    desc->SetVisible(false, true);
    desc->SetAutoHeight();
    desc->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    if (node.mAbility)
        desc->SetText(Description(node));
    desc->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, GU_PERCENT);
    desc->SetPosition(20.0f, 20.0f, 360.0f, 0.0f, GU_PIXELS);

    CTextArea* info = record.mTooltip->CreateTextArea("info");
    info->SetVisible(false, true);
    info->SetAutoHeight();
    info->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);

    // A provisional size, so that the layout pass can run; the final height is set once both texts
    // are measured.
    record.mTooltip->SetPosition(0.0f, 0.0f, 400.0f, 400.0f, GU_PIXELS);
    record.mTooltip->UpdateChilds(0.0f);
    // Valid only after UpdateChilds has laid out the text. A description 100 high, starting at 20,
    // ends at 120, and the info text begins at 130.
    const float descHeight = desc->GetSize(GU_PIXELS).y;
    info->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, GU_PERCENT);
    info->SetPosition(20.0f, 30.0f + descHeight, 360.0f, 0.0f, GU_PIXELS);
    record.mTooltip->UpdateChilds(0.0f);
    const float height = info->GetPosition(GU_PIXELS).y + info->GetSize(GU_PIXELS).y + 30.0f;
    record.mTooltip->SetPosition(0.0f, 0.0f, 0.0f, 0.0f, GU_PERCENT);
    record.mTooltip->SetPosition(0.0f, 0.0f, 400.0f, height, GU_PIXELS);

    // As with the hover border, none of these may take the pointer from the button.
    for (CGUIObject* quiet : {static_cast<CGUIObject*>(record.mTooltip), static_cast<CGUIObject*>(desc),
                              static_cast<CGUIObject*>(info)})
        root->UnregisterObject(quiet);
    record.mButton->SetHint(record.mTooltip);

    CDrawableManager* drawables = CDrawableManager::GetSingleton();
    for (size_t k = 0; k < node.mReqs.size(); ++k) {
        CHudSprite* line = drawables->CreateHudSprite(static_cast<int>(mLayer) + 1);
        if (line && mDependencyLineImage)
            line->GetSFSprite()->SetImage(mDependencyLineImage);
        // Pushed even when null: PlaceLines pairs line k with requirement k, and a gap would shift
        // those after it.
        record.mDependencyLines.push_back(line);
    }
}

void CAbilityTreeDisplayer::PlaceNodes()
{
    for (std::vector<int>& row : mRows)
        row.clear();
    // Rows out of range are clamped: in a tree of 3 rows, row 7 lands in row 2 and row -1 in row
    // 0.
    const int lastRow = std::min(kLastRow, static_cast<int>(mRows.size()) - 1);
    int index = 0;
    for (const CAbilityNodeMirror& record : mNodes)
        mRows[static_cast<size_t>(std::min(std::max(record.mNode->mRow, 0), lastRow))].push_back(index++);

    // The rows store positions in mNodes; this list turns such a number back into its record.
    std::vector<CAbilityNodeMirror*> records;
    for (CAbilityNodeMirror& record : mNodes)
        records.push_back(&record);
    const float h = HolderHeight();
    const float rowCount = static_cast<float>(mRows.size());
    for (size_t r = 0; r < mRows.size(); ++r) {
        // Spreads the rows evenly with a margin at both ends: 3 rows have their centres at 25, 50
        // and 75 percent. Nodes are spread the same way across their row.
        const float y = static_cast<float>(r + 1) * 100.0f / (rowCount + 1.0f);
        const float n = static_cast<float>(mRows[r].size());
        for (size_t j = 0; j < mRows[r].size(); ++j) {
            const float x = static_cast<float>(j + 1) * 100.0f / (n + 1.0f) - HOLDER_SIZE / 2.0f;
            records[static_cast<size_t>(mRows[r][j])]->mHolder->SetPosition(x, y - h / 2.0f, HOLDER_SIZE, h);
        }
    }
}

void CAbilityTreeDisplayer::ReadOwnership(CPlayer* player)
{
    for (CAbilityNodeMirror& record : mNodes) {
        int tree = -1, node = -1;
        record.GetAbilityAddress(tree, node);
        // A node without an ability keeps what LoadAbilityNode gave it, and a tree that is not the
        // player's is not asked about.
        if (tree < 0 || node < 0 || !record.mNode->mAbility)
            continue;
        // Kept until the next rebuild and used for the holder image; the hover text asks the
        // player again at each update.
        record.mBuyable = player->CanBuyAbilityLevel(tree, node) == CPlayer::brCanBuy;
        const CAbility* ability = record.mNode->mAbility;
        if (OwnedInstance(player, record.mNode)) {
            record.mButton->SetImage(ability->mIcon, "", "");
            record.mButton->SetDragEnabled(!IsPassiveClass(ability));
        } else {
            record.mButton->SetImage(ability->mUnavailableIcon, "", "");
            record.mButton->SetDragEnabled(false);
        }
    }
}

void CAbilityTreeDisplayer::PlaceLines()
{
    const auto centre = [this](const CAbilityNodeMirror& record) {
        const CImageBox* holder = record.mHolder;
        // Positions and sizes read in percent come back as fractions of 1, the scale this
        // conversion takes.
        return ConvertToGlobalPosition(holder->GetPosition(GU_PERCENT) + holder->GetSize(GU_PERCENT) * 0.5f);
    };
    std::vector<const CAbilityNodeMirror*> records;
    for (const CAbilityNodeMirror& record : mNodes)
        records.push_back(&record);
    for (const CAbilityNodeMirror& record : mNodes) {
        for (size_t k = 0; k < record.mDependencyLines.size(); ++k) {
            // An index into the tree's nodes; it fits the records too, because they were made in
            // the same order.
            const int required = record.mNode->mReqs[k].first;
            CHudSprite* line = record.mDependencyLines[k];
            if (!line || required < 0 || static_cast<size_t>(required) >= records.size())
                continue;
            const sf::Vector2f from = centre(*records[static_cast<size_t>(required)]);
            const sf::Vector2f d = centre(record) - from;
            const float length = std::sqrt(d.x * d.x + d.y * d.y);
            // Two holders on one spot give length 0, and the test avoids dividing by it.
            const float cosine = length > 0.0f ? d.x / length : 0.0f;
            // The arc cosine covers only 0 to 180 degrees, so the sign of d.y picks the side
            // below: d = (0, 50) gives about 90 and a rotation of -90, d = (0, -50) gives +90.
            const float angle = std::acos(cosine) * 180.0f / kHalfTurnConstant;
            CQMSprite* sprite = line->GetSFSprite();
            // The line's middle, not its top edge, runs through the centres.
            if (const System::Resource::CImage* image = sprite->GetImage())
                sprite->SetCenter(0.0f, static_cast<float>(image->getSize().y) * 0.5f);
            sprite->Resize(length, DEPLINE_WIDTH);
            sprite->SetPosition(from);
            sprite->SetRotation(d.y < 0.0f ? angle : -angle);
        }
    }
}

void CAbilityTreeDisplayer::PlaceLevels(CPlayer* player)
{
    for (CAbilityNodeMirror& record : mNodes) {
        const sf::Vector2f holder = record.mHolder->GetPosition(GU_PERCENT) * 100.0f;
        // Relative to the holder's top left corner: a holder at 40, 20 gets its level text at 31,
        // 23.75.
        record.mLevelText->SetPosition(holder.x - 9.0f, holder.y + 3.75f, 24.0f, 7.5f);
        const SAbilityInstance* owned = OwnedInstance(player, record.mNode);
        // Zero for a node not owned; UpdateHolderImages takes anything above it as bought.
        record.mLevel = owned ? owned->mLevel : 0;
        if (owned && owned->mLevel >= 1) {
            record.mLevelText->SetText(L"[" + std::to_wstring(owned->mLevel) + L"]");
            record.mLevelText->SetVisible(true, true);
        } else {
            record.mLevelText->SetVisible(false, true);
        }
    }
}

void CAbilityTreeDisplayer::ShowLines(bool visible)
{
    for (CAbilityNodeMirror& record : mNodes)
        for (CHudSprite* line : record.mDependencyLines)
            if (line)
                line->mVisible = visible;
}

void CAbilityTreeDisplayer::UpdateHover(const CPlayer* player)
{
    // Hidden first and shown again only for a button under the mouse, so it goes away when the
    // pointer leaves.
    mHoverBorder->SetVisible(false, true);
    const float h = HolderHeight();
    for (CAbilityNodeMirror& record : mNodes) {
        if (!record.mButton->GetMouseOver())
            continue;
        const sf::Vector2f holder = record.mHolder->GetPosition(GU_PERCENT) * 100.0f;
        mHoverBorder->SetSequenceState(0);
        // Twice the holder's size around the same centre: a holder 10 wide at 40 gets a border
        // from 35 to 55, both centred on 45.
        mHoverBorder->SetPosition(holder.x - HOLDER_SIZE / 2.0f, holder.y - h / 2.0f, 2.0f * HOLDER_SIZE, 2.0f * h);
        mHoverBorder->SetVisible(true, true);
        int tree = -1, node = -1;
        record.GetAbilityAddress(tree, node);
        CGUIObject* hint = record.mButton->GetHint();
        CGUIObject* found = hint ? hint->FindObject("info") : nullptr;
        if (tree < 0 || node < 0 || !player || !found || found->GetType() != GT_TEXT_AREA)
            continue;
        CTextArea* info = static_cast<CTextArea*>(found);
        // Red serves the refusals below; only the default branch, where brCanBuy ends up, changes
        // it to green.
        info->SetColor(sf::Color::Red);
        switch (player->CanBuyAbilityLevel(tree, node)) {
        case CPlayer::brNoSkillPoints:
            info->SetText(Text("NOT_ENOUGH_SP"));
            break;
        case CPlayer::brLevelTooLow:
            info->SetText(Text("REQ_LEVEL") + std::to_wstring(record.mNode->mReqLevel));
            break;
        case CPlayer::brAtMaxLevel:
            info->SetText(Text("MAX_LEVEL_REACHED"));
            break;
        case CPlayer::brPrerequisites:
            info->SetText(Text("TOO_LOW_PREQ_LEVEL") + player->GetUnboughtPrequisitivesString(tree, node));
            break;
        case CPlayer::brNotForSale:
            info->SetText(Text("ABILITY_NOT_FOR_SALE"));
            break;
        default:
            info->SetText(Text("CLICK_TO_BUY"));
            info->SetColor(sf::Color::Green);
            break;
        }
    }
}

void CAbilityTreeDisplayer::UpdateHolderImages()
{
    for (CAbilityNodeMirror& record : mNodes) {
        // Bought goes before buyable, so an owned node keeps the bought image even when a further
        // level is for sale.
        const std::string& image =
            record.mLevel > 0 ? mBoughtHolderImage : (record.mBuyable ? mBuyableHolderImage : mEmptyHolderImage);
        const std::vector<std::string>& shown = record.mHolder->GetImages();
        if (shown.size() == 1 && shown[0] == image)
            continue;  // only a change costs a new image
        record.mHolder->ReleaseImages();
        record.mHolder->AddImageToSequence(image);
        record.mHolder->SetSequenceState(0);
    }
}

void CAbilityTreeDisplayer::CAbilityNodeMirror::GetAbilityAddress(int& tree, int& node) const
{
    // Each index stays -1 unless it is found, and one can be found without the other, so callers
    // test both.
    tree = -1;
    node = -1;
    // The cast relies on the holder being a direct child of the displayer, as LoadAbilityNode
    // makes it.
    const CAbilityTreeDisplayer* displayer =
        mHolder ? static_cast<const CAbilityTreeDisplayer*>(mHolder->GetParent()) : nullptr;
    const CPlayer* player = displayer ? displayer->Player() : nullptr;
    if (!player || !player->GetAbilityTrees())
        return;
    const std::vector<CAbilityTree*>& trees = *player->GetAbilityTrees();
    auto found = std::find(trees.begin(), trees.end(), displayer->mTree);
    if (found != trees.end())
        tree = static_cast<int>(found - trees.begin());
    if (!displayer->mTree)
        return;
    const std::vector<SAbilityNode>& nodes = displayer->mTree->GetNodes();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (&nodes[i] == mNode)
            node = static_cast<int>(i);
}

void CAbilityTreeDisplayer::CAbilityNodeMirror::AddAbilityCallback()
{
    CAbilityTreeDisplayer* displayer = static_cast<CAbilityTreeDisplayer*>(mHolder->GetParent());
    CPlayer* player = displayer->Player();
    int tree = -1, node = -1;
    GetAbilityAddress(tree, node);
    if (!player || tree < 0 || node < 0)
        return;
    if (player->TryBuyAbilityLevel(tree, node) != CPlayer::brCanBuy)
        return;
    // Only a flag: a rebuild at this point would remove the very button whose click is being
    // handled.
    displayer->mRefresh = true;
    // The purchase is already made; without the game logic or with a negative number only the
    // inventory update is left out.
    if (!CLogic::Exists() || displayer->mPlayer < 0)
        return;
    const unsigned number = static_cast<unsigned>(displayer->mPlayer);
    if (CInventoryDisplayer* inventory = CLogic::GetSingleton()->GetGameScreens()->GetInventoryDisplayer(number)) {
        inventory->UpdatePlayerData();
        inventory->SetRefresh();
    }
}

void CAbilityTreeDisplayer::CAbilityNodeMirror::Release()
{
    // The button goes first: hiding or deleting it reaches its tooltip.
    if (mHolder)
        mHolder->Remove();
    // The button is a child of the holder and goes with it, so its pointer is just cleared.
    mHolder = nullptr;
    mButton = nullptr;
    if (mLevelText)
        mLevelText->Remove();
    mLevelText = nullptr;
    if (mTooltip)
        mTooltip->Remove();
    mTooltip = nullptr;
    for (CHudSprite* line : mDependencyLines)
        DestroyWidgetDrawable(line);
    // Emptied so that a second Release cannot free the same sprites again.
    mDependencyLines.clear();
}

}  // namespace GUI

/*
 * Runs one conversation at a time over a dialog graph, as a small state machine. A frame step in
 * STATE_ADVANCING picks what follows the current node: a line, a set of choices, a silent step or
 * the end. Input then sends a shown line back to STATE_ADVANCING, or turns a choice into the next
 * shown line. Entering a node raises its quest events and moves its item, so the state has to be
 * set before that. The graph reference can become null in mid-conversation, which the frame and
 * key handlers check first.
 */
#include "GUI/Dialogs/CDialogDisplayer.h"

#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "GUI/CRoot.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Dialogs/CDialogGraph.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Logic/CEquipment.h"
#include "Logic/Quests/CQuestEvent.h"
#include "Logic/Quests/CQuestManager.h"
#include "Utils/KeyCodes.h"
#include "Utils/KeyStrings.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/Color.hpp>
#include <algorithm>
#include <cstdio>

namespace GUI {

namespace {

const unsigned int kDialogLayer = 22;
const unsigned int kOptionLayer = 21;
const char* const kDialogBackground = "data/cutscene/bg.png";
const float kStatementFontSize = 12.0f;
const float kOptionFontSize = 14.0f;
const float kDialogPadding = 20.0f;
// A HUD's portrait ring, at either top corner.
const float kHudSide = 180.0f;
// The compass and the ability bars along the bottom, with a gap.
const float kBottomRow = 95.0f;
const float kChoicesRoom = 130.0f;
const unsigned int kMaxPlaceholders = 9;

const std::string kBindPrefix[2] = {"PLAYER0_BIND_", "PLAYER1_BIND_"};

// The name of the key that the player's current scheme binds to the action;
// false when there is none.
bool BoundKeyText(unsigned int player, const std::string& action, std::wstring& name)
{
    const System::Input::CBindManager* scheme = System::Input::CBindManager::GetActualBindManager(player);
    const int key = scheme ? scheme->GetKey(action) : -1;
    if (key < 0)
        return false;
    name = StringUtils::ConvertToWString(KeyStrings::KeyToString(key));
    return true;
}

// The values of a line's params, in order; a param that names nothing adds nothing.
std::vector<std::wstring> PlaceholderValues(const std::vector<std::string>& params)
{
    // Skipped params leave no gap, so later values move up: for an unknown param followed by
    // PLAYER0_BIND_X, with X bound to a key, that key's name becomes values[0] and fills %1.
    std::vector<std::wstring> values;
    for (const std::string& param : params) {
        std::wstring name;
        if (param.compare(0, kBindPrefix[0].size(), kBindPrefix[0]) == 0) {
            const std::string action = param.substr(kBindPrefix[0].size());
            if (BoundKeyText(0, action, name))
                values.push_back(name);
            else
                fprintf(stderr, "ERROR: invalid bind name: %s\n", action.c_str());
        } else if (param.compare(0, kBindPrefix[1].size(), kBindPrefix[1]) == 0) {
            if (BoundKeyText(1, param.substr(kBindPrefix[1].size()), name))
                values.push_back(name);
        } else {
            fprintf(stderr, "ERROR: invalid cutscene text parameter: %s\n", param.c_str());
        }
    }
    return values;
}

// Replaces every occurrence. The search resumes behind the inserted text, so a value that itself
// contains the placeholder does not make the loop run without end.
void ReplacePlaceholder(std::wstring& text, const std::wstring& what, const std::wstring& with)
{
    for (size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

bool ConsoleTakesKeys()
{
    return CConsole::Exists() && CConsole::GetSingleton()->GetVisible();
}

}  // namespace

CDialogDisplayer::CDialogDisplayer()
    : mCurrentNode(nullptr),
      mState(STATE_IDLE),
      mStatement(nullptr),
      mOptionsWindow(nullptr),
      mSelected(0),
      mChoicePending(false),
      mHold(FH_DIALOG)
{
    CRoot* root = CRoot::GetSingleton();
    const std::string& font = CLocalizator::GetSingleton()->GetFont(LFT_DIALOG);

    mStatement = root->CreateTextArea("dialog-statement", true, kDialogLayer);
    mStatement->SetPadding(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding, GU_PIXELS);
    mStatement->SetAutoHeight();
    mStatement->SetFont(font, kStatementFontSize, GU_PIXELS);
    mStatement->SetBackgroundImage(kDialogBackground);
    mStatement->SetCallback(ME_LEFT_PRESSED, fastdelegate::MakeDelegate(this, &CDialogDisplayer::StatementClicked));
    mStatement->SetCallback(ME_DOUBLE_CLICK, fastdelegate::MakeDelegate(this, &CDialogDisplayer::StatementClicked));
    mStatement->SetVisible(false, true);

    mOptionsWindow = root->CreateWindow("dialog-options", true, kDialogLayer);
    mOptionsWindow->SetPadding(kDialogPadding, kDialogPadding, kDialogPadding, kDialogPadding, GU_PIXELS);
    mOptionsWindow->SetBackgroundImage(kDialogBackground);
    mOptionsWindow->SetVisible(false, true);
    PlaceBoxes();

    mListening.ListenToFrames(this);
    mListening.ListenToKeys(this);
}

CDialogDisplayer::~CDialogDisplayer() = default;

void CDialogDisplayer::DisplayDialog(CDialogGraph* graph)
{
    ExitDialog();
    if (!graph)
        return;
    mState = STATE_ADVANCING;
    mGraph = graph;
    graph->LoadDialogs();
    SetCurrentNode(graph->GetStartNode());
    mHold.Take();
}

void CDialogDisplayer::ExitDialog()
{
    // Read before the reset below: this method also runs when nothing plays, for instance from
    // DisplayDialog on an idle displayer, and pressed keys are dropped only if a conversation
    // really ended.
    const bool running = mState != STATE_IDLE;
    if (CDialogGraph* graph = mGraph)
        graph->UnloadDialogs();
    mGraph = nullptr;
    SetCurrentNode(nullptr);
    RemoveOptions();
    mOptionsWindow->SetVisible(false, true);
    mStatement->SetVisible(false, true);
    mState = STATE_IDLE;
    mChoicePending = false;
    mHold.Release();
    // The key that ended the conversation must not act in the first step of play.
    if (running)
        System::Input::CBindManager::ReleaseKeys();
}

// True only when a conversation was still marked as running but its graph reference had become
// null. It is then wound up, and the caller must stop, as the state it was about to use has been
// reset.
bool CDialogDisplayer::EndIfLost()
{
    if (mState == STATE_IDLE || mGraph)
        return false;
    ExitDialog();
    return true;
}

void CDialogDisplayer::SetCurrentNode(SDialogNode* node)
{
    // Entering the node that is already current does nothing, so its events do not fire again and
    // its item is not moved twice in a row.
    if (node == mCurrentNode)
        return;
    mCurrentNode = node;
    if (!node)
        return;
    // A quest action may end this conversation or start another, and with it
    // drop the node: the effects work on a copy.
    const SDialogNode reached = *node;
    RaiseEvents(reached);
}

// The order matters: the statement event comes first, and the inventory is changed before the item
// event, so handlers of CItemGiven and CItemTaken run after the change. Npc nodes give their item,
// all other types take it.
void CDialogDisplayer::RaiseEvents(const SDialogNode& node)
{
    Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    if (!node.mUniqueId.empty()) {
        Quests::CStatementDisplay event(node.mUniqueId);
        quests->HandleEvent(&event);
    }
    if (node.mItemId.empty())
        return;
    CEquipment* equipment = CEquipment::GetSingleton();
    if (node.mType == "npc") {
        equipment->AddItem(node.mItemId, node.mItemName);
        Quests::CItemGiven event(node.mItemId);
        quests->HandleEvent(&event);
    } else {
        equipment->RemoveItem(node.mItemId);
        Quests::CItemTaken event(node.mItemId);
        quests->HandleEvent(&event);
    }
}

// A node is available when its required flag is defined, its forbidden flag is not, and the item
// it takes is held. An empty name switches its check off; npc nodes give items, so the player need
// not hold theirs.
bool CDialogDisplayer::IsNodeAvailable(const SDialogNode* node) const
{
    const Quests::CQuestManager* quests = Quests::CQuestManager::GetSingleton();
    if (!node->mRequiredFlag.empty() && !quests->FlagDefined(node->mRequiredFlag))
        return false;
    if (!node->mForbiddenFlag.empty() && quests->FlagDefined(node->mForbiddenFlag))
        return false;
    if (node->mType == "npc" || node->mItemId.empty())
        return true;
    // The player must hold what the node will take.
    return CEquipment::GetSingleton()->ContainsItem(node->mItemId);
}

void CDialogDisplayer::DisplayStatement(SDialogNode* node)
{
    // The state and the box come before SetCurrentNode, whose quest events may exit or replace the
    // conversation; set afterwards, they would overwrite that result.
    mState = STATE_LINE;
    PlaceBoxes();
    mStatement->SetText(ParametrizeText(node->mText, node->mParams));
    mStatement->SetVisible(true, true);
    SetCurrentNode(node);
}

// Builds one widget per node. mOptionTexts and mOptionNodes stay parallel, and the index bound to
// the callbacks addresses both. The selection starts at 0, matching the choice coloured green at
// the end.
void CDialogDisplayer::DisplayOptions(const std::vector<SDialogNode*>& nodes)
{
    const std::string& font = CLocalizator::GetSingleton()->GetFont(LFT_DIALOG);
    for (SDialogNode* node : nodes) {
        // Each choice stands right below the one before, as its child.
        const bool first = mOptionTexts.empty();
        CGUIObject* parent = first ? static_cast<CGUIObject*>(mOptionsWindow) : mOptionTexts.back();
        CTextArea* option = parent->CreateTextArea("dialog_option", true, kOptionLayer);
        // Percent of the parent: 100 puts a later choice at the lower edge of the one before, so
        // the column adapts when a choice wraps to more lines. The height of 0 is left to
        // SetAutoHeight.
        option->SetPosition(0, first ? 0 : 100, 100, 0);
        option->SetAutoHeight();
        option->SetFont(font, kOptionFontSize, GU_PIXELS);
        option->SetColor(sf::Color::White);
        option->SetText(node->mText);  // choices keep their placeholders
        const unsigned int index = static_cast<unsigned int>(mOptionTexts.size());
        option->SetCallback(ME_MOVED, fastdelegate::MakeDelegate(this, &CDialogDisplayer::OptionHovered), index);
        option->SetCallback(ME_LEFT_PRESSED, fastdelegate::MakeDelegate(this, &CDialogDisplayer::OptionClicked),
                            index);
        option->SetCallback(ME_DOUBLE_CLICK, fastdelegate::MakeDelegate(this, &CDialogDisplayer::OptionClicked),
                            index);
        mOptionTexts.push_back(option);
        mOptionNodes.push_back(node);
    }
    mState = STATE_CHOICES;
    mSelected = 0;
    PlaceBoxes();
    mOptionsWindow->SetVisible(true, true);
    if (!mOptionTexts.empty())
        mOptionTexts.front()->SetColor(sf::Color::Green);
}

void CDialogDisplayer::PlaceBoxes()
{
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float w = static_cast<float>(options->mWidth), h = static_cast<float>(options->mHeight);
    mStatement->SetPosition(kHudSide, 0.05f * h, std::max(w - 2.0f * kHudSide, kHudSide), 0.0f, GU_PIXELS);
    // The compass rises to kBottomRow above the bottom; the choices end there,
    // and start lower than 60 % only while they keep room for three lines.
    const float bottom = h - kBottomRow;
    // At h = 1080, bottom is 985 and top is min(648, 855) = 648, which gives 337 pixels. At h =
    // 480, bottom is 385 and top is min(288, 255) = 255, which keeps exactly the 130 of
    // kChoicesRoom.
    const float top = std::min(0.6f * h, bottom - kChoicesRoom);
    mOptionsWindow->SetPosition(0.05f * w, top, 0.9f * w, bottom - top, GU_PIXELS);
}

void CDialogDisplayer::SelectOption(unsigned int index)
{
    if (mOptionTexts.empty())
        return;
    if (mSelected < mOptionTexts.size())
        mOptionTexts[mSelected]->SetColor(sf::Color::White);
    mSelected = index % static_cast<unsigned int>(mOptionTexts.size());
    mOptionTexts[mSelected]->SetColor(sf::Color::Green);
}

void CDialogDisplayer::ChooseSelectedOption()
{
    if (mSelected >= mOptionNodes.size())
        return;
    // Taken before RemoveOptions clears mOptionNodes.
    SDialogNode* chosen = mOptionNodes[mSelected];
    // The choices go first: the chosen line's quest actions may start another conversation.
    RemoveOptions();
    mOptionsWindow->SetVisible(false, true);
    DisplayStatement(chosen);
}

void CDialogDisplayer::RemoveOptions()
{
    if (!mOptionTexts.empty())
        mOptionTexts.front()->Remove();  // the later choices are its children
    mOptionTexts.clear();
    mOptionNodes.clear();
}

void CDialogDisplayer::HideStatement()
{
    mState = STATE_ADVANCING;
    mStatement->SetVisible(false, true);
}

// Fills %1 to %9 from the values in rising order; a number without a value stays in the text. With
// two values, "%1 or %2, not %3" keeps its %3.
std::wstring CDialogDisplayer::ParametrizeText(const std::wstring& text, const std::vector<std::string>& params)
{
    const std::vector<std::wstring> values = PlaceholderValues(params);
    if (values.size() > kMaxPlaceholders)
        fprintf(stderr, "WARNING: too many cutscene text parameters (max 9, found %d), replacing only first 9...\n",
                static_cast<int>(params.size()));
    std::wstring filled = text;
    for (unsigned int k = 1; k <= kMaxPlaceholders && k <= values.size(); ++k)
        ReplacePlaceholder(filled, L"%" + std::to_wstring(k), values[k - 1]);
    return filled;
}

// Handles one thing per step: a lost graph, then a pending click, and only otherwise the advance.
// A click whose choices were closed in the meantime, say by a key, is dropped, because the flag is
// cleared before the state is checked.
void CDialogDisplayer::FrameStarted(float)
{
    if (EndIfLost())
        return;
    if (mChoicePending) {
        mChoicePending = false;
        if (mState == STATE_CHOICES)
            ChooseSelectedOption();
        return;
    }
    if (mState == STATE_ADVANCING)
        Advance();
}

// The conversation holds the game frozen itself, so it must run in EPV_FROZEN. In other variants
// it runs only to let FrameStarted wind up a conversation whose graph is gone.
bool CDialogDisplayer::FramesDuringPause(EPauseVariant variant)
{
    return variant == EPV_FROZEN || (mState != STATE_IDLE && !mGraph);
}

// Choices come before a line, and a line before a silent step; with no available child the
// conversation ends. Two options and an npc line among the children show only the options.
void CDialogDisplayer::Advance()
{
    if (!mCurrentNode || mCurrentNode->mChildren.empty()) {
        ExitDialog();
        return;
    }
    std::vector<SDialogNode*> options;
    SDialogNode* line = nullptr;
    SDialogNode* silent = nullptr;
    for (unsigned int number : mCurrentNode->mChildren) {
        SDialogNode* node = mGraph->GetNode(number);
        if (!node || !IsNodeAvailable(node))
            continue;
        // The last available line and the last silent step win.
        if (node->mType == "option")
            options.push_back(node);
        else if (node->mType == "player" || node->mType == "npc")
            line = node;
        else
            silent = node;
    }
    if (!options.empty())
        DisplayOptions(options);
    else if (line)
        DisplayStatement(line);
    else if (silent)
        SetCurrentNode(silent);  // the next step goes on from it
    else
        ExitDialog();
}

// Acts only while choices or a line wait for an answer. A key takes the choice immediately, while
// a click waits for the next frame step.
void CDialogDisplayer::KeyPressed(const SKeyEvent& key)
{
    // Typing on the console is no answer.
    if (EndIfLost() || ConsoleTakesKeys())
        return;
    if (mState == STATE_CHOICES) {
        // Adding count - 1 steps back without going below zero: with 3 choices, Up from 0 gives
        // index 2, and Down from 2 gives 3, which SelectOption wraps to 0.
        const unsigned int count = static_cast<unsigned int>(mOptionTexts.size());
        if (key.Code == KeyCodes::Space || key.Code == KeyCodes::Return)
            ChooseSelectedOption();
        else if (key.Code == KeyCodes::Up)
            SelectOption(mSelected + count - 1);
        else if (key.Code == KeyCodes::Down)
            SelectOption(mSelected + 1);
    } else if (mState == STATE_LINE && key.Code == KeyCodes::Space) {
        HideStatement();
    }
}

void CDialogDisplayer::StatementClicked()
{
    if (mState == STATE_LINE && mGraph)
        HideStatement();
}

void CDialogDisplayer::OptionHovered(unsigned int index)
{
    if (mState == STATE_CHOICES && index != mSelected)
        SelectOption(index);
}

// Only marks the choice; FrameStarted carries it out, so the option widgets are not removed from
// inside their own click callback. A second click before that step merely changes the selection.
void CDialogDisplayer::OptionClicked(unsigned int index)
{
    if (mState != STATE_CHOICES)
        return;
    SelectOption(index);
    mChoicePending = true;
}

}  // namespace GUI

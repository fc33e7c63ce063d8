/*
 * Fills a scrolling three-column grid with one button per entry of a resource set and hands the
 * clicked entry to the editor. Load creates the child widgets and records each entry beside its
 * button in mContainers. An entry's index there ties the rest together: it is written into the
 * button's click text, read back by SelectCallback and kept in mChosen. UpdateSprites works out
 * the grid again from the present width and moves the frame along with its button.
 */
#include "GUI/Editor/CEditorResourcePanel.h"

#include "Editor/CEditor.h"
#include "Editor/CEditorResourceSet.h"
#include "Editor/IEditorResource.h"
#include "GUI/CButton.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "Utils/Assert.h"
#include "Utils/StringUtils.h"

#include <SFML/Graphics/Color.hpp>
#include <string>

namespace GUI {

namespace {

const char* const kButtonFont = "data/GUI/verdana.ttf";
const float kButtonFontSize = 10.0f;
const float kBarHandle = 0.05f;

}  // namespace

CEditorResourcePanel::CEditorResourcePanel(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_EDITOR_RESOURCE_PANEL, parent, layer),
      mSet(nullptr),
      mScrollPanel(nullptr),
      mScrollBar(nullptr),
      mHighlighter(nullptr),
      mChosen(-1)
{
}

CEditorResourcePanel::~CEditorResourcePanel() = default;

void CEditorResourcePanel::Load(CEditorResourceSet* set)
{
    QM_ASSERT(!mScrollPanel, "src/GUI/Editor/CEditorResourcePanel");
    mSet = set;
    mScrollBar = CreateScrollBar("scroll-bar");
    // The bar starts at 90 percent, where the scroll panel of PANEL_SHARE ends; the two must
    // change together.
    mScrollBar->SetPosition(90, 0, 10, 100);
    mScrollBar->SetBackgroundImage("data/GUI/scrollbar-v.png");
    mScrollBar->SetHandleImage("data/GUI/scrollbar-handle.png");
    mScrollBar->mOrientation = 1;
    mScrollBar->mHandleSize = kBarHandle;
    mScrollPanel = CreateScrollPanel("main-panel");
    mScrollPanel->SetPosition(0, 0, PANEL_SHARE * 100.0f, 100);
    mScrollPanel->SetVerticalBar(mScrollBar);
    // A null set gives an empty palette that still has its bar, panel and frame.
    for (std::size_t i = 0; set && i < set->size(); ++i) {
        CButton* button = mScrollPanel->CreateButton("btn-" + std::to_string(i));
        button->SetFont(kButtonFont, kButtonFontSize, GU_PIXELS);
        button->SetColor(sf::Color::Black);
        // Runs after the font and colour are set, so whatever the entry sets itself wins over
        // these defaults.
        set->At(i)->ConfigureButton(button);
        button->mOnClickString = fastdelegate::MakeDelegate(this, &CEditorResourcePanel::SelectCallback);
        button->mClickString = std::to_wstring(i);
        mContainers.push_back({set->At(i), button});
    }
    mHighlighter = mScrollPanel->CreateImageBox("highlighter");
    mHighlighter->AddImageToSequence("data/GUI/editor-resource-highlight.png");
    mHighlighter->SetVisible(false);
    // A frame, not a target: the click on the chosen entry is the button's.
    CRoot::GetSingleton()->UnregisterObject(mHighlighter);
}

float CEditorResourcePanel::ButtonSide() const
{
    // The 20 is the left MARGIN plus two GAPs, 5 + 2 * 7.5, and must follow them. A panel 160
    // pixels wide gives (144 - 20) / 3, about 41.3, and the third column ends exactly at 144.
    return (mGlobalSize.x * PANEL_SHARE - 20.0f) / 3.0f;
}

void CEditorResourcePanel::UpdateSprites(float)
{
    // Load creates the frame last, so once it exists the other widgets do too; a layout before
    // Load does nothing.
    if (!mHighlighter)
        return;
    const float side = ButtonSide();
    // Filled row by row: entry 7 stands in column 1 of row 2, both counted from 0.
    for (std::size_t i = 0; i < mContainers.size(); ++i) {
        const float x = MARGIN + static_cast<float>(i % 3) * (side + GAP);
        const float y = MARGIN + static_cast<float>(i / 3) * (side + GAP);
        mContainers[i].mButton->SetPosition(x, y, side, side, GU_PIXELS);
    }
    // Showing the page shows every child; the frame waits for the first choice.
    mHighlighter->SetVisible(mVisible && mChosen >= 0, false);
    // It follows its button when the window's size changes.
    if (mChosen >= 0)
        PlaceHighlighter(mContainers[static_cast<std::size_t>(mChosen)].mButton);
}

void CEditorResourcePanel::PlaceHighlighter(const CButton* button)
{
    // A button at (5, 5) with a side of 40 gets a frame at (2, 2) with a side of 46.
    const sf::Vector2f& at = button->GetPosition(GU_PIXELS);
    const sf::Vector2f& size = button->GetSize(GU_PIXELS);
    mHighlighter->SetPosition(at.x - FRAME_OUTSET, at.y - FRAME_OUTSET, size.x + 2.0f * FRAME_OUTSET,
                              size.y + 2.0f * FRAME_OUTSET, GU_PIXELS);
}

void CEditorResourcePanel::SelectCallback(const std::wstring& text)
{
    // Text that is no number, or an index outside mContainers, leaves the earlier choice as it
    // was.
    int index = -1;
    if (!StringUtils::FromString(StringUtils::ConvertToString(text), index) || index < 0 ||
        static_cast<std::size_t>(index) >= mContainers.size())
        return;
    mChosen = index;
    PlaceHighlighter(mContainers[static_cast<std::size_t>(index)].mButton);
    mHighlighter->SetVisible(true);
    CEditor::GetSingleton()->SetSelected(mContainers[static_cast<std::size_t>(index)].mResource);
}

bool CEditorResourcePanel::OnMouseEvent(float x, float y, mouseEvent event)
{
    // The base class still handles the event, but its answer is dropped.
    CGUIObject::OnMouseEvent(x, y, event);
    return true;
}

}  // namespace GUI

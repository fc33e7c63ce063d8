// The map editor's palette widget: a scrolling grid of square buttons in three
// columns, one per entry of a palette, with a frame around the chosen one; a
// click chooses that entry in the editor. Owned by its parent widget; the
// buttons, the bar and the frame are its children, the entries the editor's.
#pragma once

#include "GUI/CGUIObject.h"

#include <string>
#include <vector>

class CEditorResourceSet;
class IEditorResource;

namespace GUI {

class CButton;
class CImageBox;
class CScrollBar;
class CScrollPanel;

class CEditorResourcePanel : public CGUIObject
{
public:
    struct SResourceContainer
    {
        IEditorResource* mResource;
        CButton* mButton;
    };

    static constexpr float MARGIN = 5.0f;        // pixels, left and top
    static constexpr float GAP = 7.5f;           // pixels between buttons
    static constexpr float PANEL_SHARE = 0.9f;   // of the width, beside the bar
    static constexpr float FRAME_OUTSET = 3.0f;  // pixels the frame reaches past its button

    CEditorResourcePanel(const std::string& name, CGUIObject* parent, unsigned int layer);
    ~CEditorResourcePanel() override;

    // Builds the palette once; a second call stops the program.
    void Load(CEditorResourceSet* set);
    // The buttons' click: the text is the entry's index.
    void SelectCallback(const std::wstring& text);

    // The buttons and the bar take the mouse; the panel itself passes it on.
    bool OnMouseEvent(float x, float y, mouseEvent event) override;
    // Lays the buttons out in the grid each time the tree is laid out.
    void UpdateSprites(float dt) override;

    const std::vector<SResourceContainer>& GetContainers() const { return mContainers; }
    CScrollPanel* GetScrollPanel() const { return mScrollPanel; }
    CScrollBar* GetScrollBar() const { return mScrollBar; }
    CImageBox* GetHighlighter() const { return mHighlighter; }
    // The side of the square buttons, in pixels, for the panel's present width.
    float ButtonSide() const;

private:
    void PlaceHighlighter(const CButton* button);

    CEditorResourceSet* mSet;
    CScrollPanel* mScrollPanel;
    CScrollBar* mScrollBar;
    std::vector<SResourceContainer> mContainers;
    CImageBox* mHighlighter;
    int mChosen;  // the index of the framed button, -1 before the first click
};

}  // namespace GUI

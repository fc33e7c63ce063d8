/*
 * Draws an optional background and ends mouse events that reach it: the base class handles an
 * event first, then a left press clears the root's active object.
 */
#include "GUI/CWindow.h"

#include "GUI/CRoot.h"
#include "GUI/WidgetSprites.h"
#include "Rendering/CHudSprite.h"

namespace GUI {

CWindow::CWindow(const std::string& name, CGUIObject* parent, unsigned int layer)
    : CGUIObject(name, GT_WINDOW, parent, layer), mBackground(nullptr)
{
    mChildLayerStep = 1;
}

CWindow::~CWindow()
{
    DestroyWidgetDrawable(mBackground);
}

void CWindow::SetBackgroundImage(const std::string& path)
{
    SetSpriteImage(mBackground, static_cast<int>(mLayer), path);
}

bool CWindow::OnMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject::OnMouseEvent(x, y, event);
    if (IsLeftPress(event))
        CRoot::GetSingleton()->SetActiveObject(nullptr);
    // The base class's result is ignored: false keeps the event from the widgets behind.
    return false;
}

void CWindow::UpdateSprites(float)
{
    PlaceSprite(mBackground, mVisible, mGlobalPosition, mGlobalSize, mClipRect);
}

}  // namespace GUI

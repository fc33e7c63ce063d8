/*
 * Holds the widget tree: each object owns its children, stores position, size and padding once per
 * unit, and gets its pixel rectangles from its parent. UpdateChilds() walks down from parent to
 * child, and for each child PlaceChild() computes the rectangles, UpdateSprites() uses them, and
 * then its own children follow. Mouse events run up to four kinds of callback per event and show
 * or hide the hint. Widgets are deleted through Remove() and RemoveChilds(), and the destructor
 * takes them out of the root's bookkeeping.
 */
#include "GUI/CGUIObject.h"

#include "CGameOptions.h"
#include "GUI/CAnimatedImage.h"
#include "GUI/CButton.h"
#include "GUI/CCheckBox.h"
#include "GUI/CDropList.h"
#include "GUI/CImageBox.h"
#include "GUI/CKeyReader.h"
#include "GUI/CMultipanel.h"
#include "GUI/CProgressBar.h"
#include "GUI/CRoot.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/CWindow.h"
#include "GUI/Localization/CLocale.h"

#include <algorithm>

namespace GUI {

namespace {

float UnitScale(guiUnit unit)
{
    // Percent is stored as a fraction, 50 as 0.5, so layout can multiply by a size directly;
    // pixels stay as given.
    return unit == GU_PERCENT ? 0.01f : 1.0f;
}

}  // namespace

CGUIObject::CGUIObject(const std::string& name, guiType type, CGUIObject* parent, unsigned int layer)
    : mLayer(layer),
      mChildLayerStep(0),
      mName(name),
      mType(type),
      mParent(parent),
      mVisible(true),
      mChildsClipping(false),
      mHint(nullptr),
      mDragEnabled(false),
      mPtrArgs(),
      mUIntArgs()
{
    // The root does not register itself, and the destructor leaves it out in the same way.
    if (type != GT_ROOT)
        CRoot::GetSingleton()->RegisterObject(this);
}

CGUIObject::~CGUIObject()
{
    // A widget may outlive the root, and then there is nothing to sign off from.
    if (mType == GT_ROOT || !CRoot::Exists())
        return;
    CRoot* root = CRoot::GetSingleton();
    // The root must not keep pointers to a deleted widget. The derived part is already destroyed
    // here, so a virtual call on this object reaches only the CGUIObject version.
    if (root->GetActiveObject() == this)
        root->SetActiveObject(nullptr);
    if (root->GetFocusedObject() == this)
        root->SetFocusedObject(nullptr);
    root->ForgetDragSource(this);
    root->UnregisterObject(this);
}

void CGUIObject::SetVisible(bool visible, bool recursive)
{
    mVisible = visible;
    // The hint goes whenever its owner is hidden, even without recursion, but showing the owner
    // does not bring it up.
    if (!visible && mHint)
        mHint->SetVisible(false, true);
    // Without recursion the children keep their own flags. Widgets such as CButton test only their
    // own mVisible, so hiding just the parent leaves them drawn.
    if (recursive) {
        for (CGUIObject* child : mChilds)
            child->SetVisible(visible, true);
    }
}

bool CGUIObject::OnMouseEvent(float, float, mouseEvent event)
{
    // The four kinds are independent, and all that are set for the event run in this order.
    // Members are read again after each one, so the widget has to outlive these callbacks.
    if (!mCallbacks[event].empty())
        mCallbacks[event]();
    if (!mWStringCallbacks[event].empty())
        mWStringCallbacks[event](mWStringArgs[event]);
    if (!mPtrCallbacks[event].empty())
        mPtrCallbacks[event](mPtrArgs[event]);
    if (!mUIntCallbacks[event].empty())
        mUIntCallbacks[event](mUIntArgs[event]);
    if (mHint && event == ME_FOCUS_GAINED)
        ShowHint();
    else if (mHint && event == ME_FOCUS_LOST)
        mHint->SetVisible(false, true);
    return false;
}

void CGUIObject::OnKeyEvent(const SKeyEvent&, bool) {}

void CGUIObject::UpdateSprites(float) {}

CTextArea* CGUIObject::CreateTextArea(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CTextArea>(name, customLayer, layer);
}

CImageBox* CGUIObject::CreateImageBox(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CImageBox>(name, customLayer, layer);
}

CWindow* CGUIObject::CreateWindow(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CWindow>(name, customLayer, layer);
}

CButton* CGUIObject::CreateButton(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CButton>(name, customLayer, layer);
}

CScrollBar* CGUIObject::CreateScrollBar(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CScrollBar>(name, customLayer, layer);
}

CScrollPanel* CGUIObject::CreateScrollPanel(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CScrollPanel>(name, customLayer, layer);
}

CCheckBox* CGUIObject::CreateCheckBox(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CCheckBox>(name, customLayer, layer);
}

CProgressBar* CGUIObject::CreateProgressBar(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CProgressBar>(name, customLayer, layer);
}

CAnimatedImage* CGUIObject::CreateAnimatedImage(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CAnimatedImage>(name, customLayer, layer);
}

CDropList* CGUIObject::CreateDropList(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CDropList>(name, customLayer, layer);
}

CKeyReader* CGUIObject::CreateKeyReader(const std::string& name, bool customLayer, unsigned int layer)
{
    return Create<CKeyReader>(name, customLayer, layer);
}

CMultipanel* CGUIObject::CreateMultipanel(const std::string& name, int panelCount, bool customLayer, unsigned int layer)
{
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge
    // number.
    return Create<CMultipanel>(name, customLayer, layer, static_cast<unsigned int>(std::max(panelCount, 0)));
}

// Sets one unit only; the values of the other stay and are added in PlaceChild, so a widget can be
// 100 % wide plus some pixels.
void CGUIObject::SetPosition(float x, float y, float width, float height, guiUnit unit, bool keepAspect)
{
    const float scale = UnitScale(unit);
    mPosition[unit] = sf::Vector2f(x * scale, y * scale);
    mSize[unit] = sf::Vector2f(width * scale, height * scale);
    if (keepAspect) {
        const CGameOptions* options = CGameOptions::GetSingleton();
        // Scales the width by the screen's height over its width, so equal width and height
        // percentages look square in a parent shaped like the screen. On 1920 x 1080, 10 % becomes
        // 0.05625, which is 108 px, the same as 10 % of the height. The check avoids dividing by
        // zero.
        if (options->mWidth > 0)
            mSize[unit].x = mSize[unit].x * static_cast<float>(options->mHeight) / static_cast<float>(options->mWidth);
    }
}

void CGUIObject::SetPadding(float left, float top, float right, float bottom, guiUnit unit)
{
    const float scale = UnitScale(unit);
    Rect<float>& padding = mPadding[unit];
    padding.left = left * scale;
    padding.top = top * scale;
    padding.right = right * scale;
    padding.bottom = bottom * scale;
}

void CGUIObject::SetPadding(const STextPadding& padding)
{
    SetPadding(padding.mLeft, padding.mTop, padding.mRight, padding.mBottom, GU_PERCENT);
}

sf::Vector2f CGUIObject::ConvertToGlobalPosition(const sf::Vector2f& point) const
{
    // Takes fractions of this widget's size: (0.5, 0.5) is its centre, and (0, 0) its top left
    // corner without padding.
    return sf::Vector2f(point.x * mGlobalSize.x + mGlobalPosition.x, point.y * mGlobalSize.y + mGlobalPosition.y);
}

sf::Vector2f CGUIObject::ConvertFromGlobalPosition(const sf::Vector2f& point) const
{
    // Without an area there is nothing to divide by, and the point comes back unchanged. Written
    // with a negation so that NaN sizes are caught too.
    if (!(mGlobalSize.x > 0.0f) || !(mGlobalSize.y > 0.0f))
        return point;
    return sf::Vector2f((point.x - mGlobalPosition.x) / mGlobalSize.x, (point.y - mGlobalPosition.y) / mGlobalSize.y);
}

void CGUIObject::PlaceChild(CGUIObject* child, const sf::Vector2f& innerCorner) const
{
    // Percentages refer to the parent's full size, while positions count from its inner corner. In
    // a parent 400 wide with its inner corner at x = 110, a child at 25 % plus 10 px lands at 100
    // + 110 + 10 = 220, before its scroll offset.
    const float w = child->mSize[GU_PERCENT].x * mGlobalSize.x + child->mSize[GU_PIXELS].x;
    const float h = child->mSize[GU_PERCENT].y * mGlobalSize.y + child->mSize[GU_PIXELS].y;
    const float x = child->mPosition[GU_PERCENT].x * mGlobalSize.x + innerCorner.x + child->mPosition[GU_PIXELS].x +
                    child->mScrollOffset.x;
    const float y = child->mPosition[GU_PERCENT].y * mGlobalSize.y + innerCorner.y + child->mPosition[GU_PIXELS].y +
                    child->mScrollOffset.y;
    child->mGlobalPosition = sf::Vector2f(x, y);
    child->mGlobalSize = sf::Vector2f(w, h);

    const Rect<float>& fraction = child->mPadding[GU_PERCENT];
    const Rect<float>& pixels = child->mPadding[GU_PIXELS];
    Rect<float>& padding = child->mGlobalPadding;
    // Padding percentages refer to the child's own size, not the parent's, so w and h must be
    // known first.
    padding.left = fraction.left * w + pixels.left;
    padding.top = fraction.top * h + pixels.top;
    padding.right = fraction.right * w + pixels.right;
    padding.bottom = fraction.bottom * h + pixels.bottom;

    child->mInnerRect.left = x + padding.left;
    child->mInnerRect.top = y + padding.top;
    child->mInnerRect.right = x + w - padding.right;
    child->mInnerRect.bottom = y + h - padding.bottom;
    // A clipping parent limits its children to its inner rectangle; any other passes on the clip
    // rectangle it was given.
    child->mClipRect = mChildsClipping ? mInnerRect : mClipRect;
}

void CGUIObject::UpdateChilds(float dt)
{
    const sf::Vector2f innerCorner(mInnerRect.left, mInnerRect.top);
    // The count is read again each time: children made during the pass are laid out in it.
    for (size_t i = 0; i < mChilds.size(); ++i) {
        CGUIObject* child = mChilds[i];
        // The order matters: UpdateSprites needs this frame's rectangles, and the grandchildren
        // need the child's. Changes a widget makes to its children in UpdateSprites therefore
        // still count in this pass.
        PlaceChild(child, innerCorner);
        child->UpdateSprites(dt);
        child->UpdateChilds(dt);
    }
}

CGUIObject* CGUIObject::FindObject(const std::string& name)
{
    // Searches depth first, the whole subtree of one child before the next child. With duplicate
    // names the first one met is returned, and this object's own name is not compared.
    for (CGUIObject* child : mChilds) {
        if (child->mName == name)
            return child;
        if (CGUIObject* found = child->FindObject(name))
            return found;
    }
    return nullptr;
}

void CGUIObject::Remove()
{
    // Leaves the parent's list first, so the parent never holds a deleted child.
    if (mParent) {
        auto it = std::find(mParent->mChilds.begin(), mParent->mChilds.end(), this);
        if (it != mParent->mChilds.end())
            mParent->mChilds.erase(it);
    }
    RemoveChilds();
    // The widget must have been made with new, and neither this method nor the caller may touch it
    // afterwards.
    delete this;
}

void CGUIObject::RemoveChilds()
{
    // Walked with a list instead of the stack: a chain of nested widgets may
    // be as long as a data file makes it (each dialog choice is a child of the
    // one before). No child is reached through its parent once deleted.
    std::vector<CGUIObject*> pending;
    // The swap empties mChilds at once, so anything that looks at this object during the deletions
    // finds no children.
    pending.swap(mChilds);
    std::vector<CGUIObject*> found;
    while (!pending.empty()) {
        CGUIObject* object = pending.back();
        pending.pop_back();
        found.push_back(object);
        pending.insert(pending.end(), object->mChilds.begin(), object->mChilds.end());
        // Cleared so that no widget still points to children that are deleted before it. For A
        // with children B and C the list becomes A, C, B, and the deletions run B, C, A.
        object->mChilds.clear();
    }
    // Every widget comes after its parent in the list: children go first.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        delete *it;
}

void CGUIObject::SetCallback(mouseEvent event, Callback callback)
{
    // One callback of each kind is kept per event, so a second call replaces the first, and an
    // empty callback switches it off.
    mCallbacks[event] = callback;
}

void CGUIObject::SetCallback(mouseEvent event, WStringCallback callback, const std::wstring& argument)
{
    // The argument is stored with the callback and handed over at each event, so both are replaced
    // together.
    mWStringCallbacks[event] = callback;
    mWStringArgs[event] = argument;
}

void CGUIObject::SetCallback(mouseEvent event, PtrCallback callback, PtrValue argument)
{
    mPtrCallbacks[event] = callback;
    mPtrArgs[event] = argument;
}

void CGUIObject::SetCallback(mouseEvent event, UIntCallback callback, unsigned int argument)
{
    mUIntCallbacks[event] = callback;
    mUIntArgs[event] = argument;
}

void CGUIObject::ShowHint()
{
    const CRoot* root = CRoot::GetSingleton();
    const sf::Vector2f& rootPos = root->GetGlobalPosition();
    const sf::Vector2f& rootSize = root->GetGlobalSize();
    // The hint's size as last set: a text changed since the last frame has not
    // been laid out yet, and its old size would let the new one run off the screen.
    const sf::Vector2f size(mHint->mSize[GU_PERCENT].x * rootSize.x * 0.01f + mHint->mSize[GU_PIXELS].x,
                            mHint->mSize[GU_PERCENT].y * rootSize.y * 0.01f + mHint->mSize[GU_PIXELS].y);
    const float hx = std::max(rootPos.x - mHint->mScrollOffset.x,
                              std::min(mGlobalPosition.x, rootPos.x + rootSize.x - size.x - mHint->mScrollOffset.x));
    const float hy = std::max(rootPos.y - mHint->mScrollOffset.y,
                              std::min(mGlobalPosition.y, rootPos.y + rootSize.y - size.y - mHint->mScrollOffset.y));
    // SetPosition takes percent, so the fraction is multiplied by 100: x = 200 in a root 800 wide
    // starting at 0 gives 0.25 and then 25. The percent size is set to 0, which leaves the hint
    // its pixel size.
    const sf::Vector2f fraction = root->ConvertFromGlobalPosition(sf::Vector2f(hx, hy));
    mHint->SetPosition(100.0f * fraction.x, 100.0f * fraction.y, 0.0f, 0.0f, GU_PERCENT, false);
    mHint->SetVisible(true, true);
}

}  // namespace GUI

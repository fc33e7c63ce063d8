// The base of every widget: geometry in percent of the parent plus pixels,
// padding, the layout pass, visibility, lookup by name, removal and the
// per-event mouse callbacks. Widgets form one tree under the GUI root; each
// is created and owned by its parent through the Create family.
#pragma once

#include "GUI/GUITypes.h"
#include "GameEvents.h"
#include "Utils/FastDelegate.h"
#include "Utils/Rect.h"

#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

class CHudSprite;
struct STextPadding;

namespace GUI {

class CTextArea;
class CImageBox;
class CWindow;
class CButton;
class CScrollBar;
class CScrollPanel;
class CCheckBox;
class CProgressBar;
class CAnimatedImage;
class CMultipanel;
class CDropList;
class CKeyReader;
class CAbilityTreeDisplayer;
class CAbilitySlot;
class CInventoryDisplayer;
class CItemSlot;

class CGUIObject
{
public:
    // As wide as a pointer on both Linux ABIs, and never the same type as unsigned int.
    typedef unsigned long PtrValue;
    static_assert(sizeof(PtrValue) == sizeof(void*), "pointer-size callback values");

    typedef fastdelegate::FastDelegate0<> Callback;
    typedef fastdelegate::FastDelegate1<const std::wstring&> WStringCallback;
    typedef fastdelegate::FastDelegate1<PtrValue> PtrCallback;
    typedef fastdelegate::FastDelegate1<unsigned int> UIntCallback;

    // Registers with the root, creating it first when there is none.
    CGUIObject(const std::string& name, guiType type, CGUIObject* parent, unsigned int layer);
    CGUIObject(const CGUIObject&) = delete;
    CGUIObject& operator=(const CGUIObject&) = delete;

    virtual void SetVisible(bool visible, bool recursive = true);
    // What follows the pointer while the object is dragged; null: no drag.
    virtual CHudSprite* GetDragIcon() { return nullptr; }
    // Leaves the root's active and focused pointers and its hit-test list;
    // neither deletes the children nor leaves the parent (Remove does both).
    virtual ~CGUIObject();
    // False when the object consumed the event.
    virtual bool OnMouseEvent(float x, float y, mouseEvent event);
    virtual void OnKeyEvent(const SKeyEvent& key, bool pressed);
    // Places the widget's own sprites after the layout placed the widget.
    virtual void UpdateSprites(float dt);

    // Without customLayer the child is mChildLayerStep layers in front of this one.
    CTextArea* CreateTextArea(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CImageBox* CreateImageBox(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CWindow* CreateWindow(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CButton* CreateButton(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CScrollBar* CreateScrollBar(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CScrollPanel* CreateScrollPanel(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CCheckBox* CreateCheckBox(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CProgressBar* CreateProgressBar(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CAnimatedImage* CreateAnimatedImage(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CDropList* CreateDropList(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CKeyReader* CreateKeyReader(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    // At least one page.
    CMultipanel* CreateMultipanel(const std::string& name, int panelCount, bool customLayer = false,
                                  unsigned int layer = 0);
    // The game's own widgets; each is defined beside its class.
    CAbilityTreeDisplayer* CreateAbilityTreeDisplayer(const std::string& name, int player, const std::string& treeCode,
                                                      bool customLayer = false, unsigned int layer = 0);
    CAbilitySlot* CreateAbilitySlot(const std::string& name, bool customLayer = false, unsigned int layer = 0);
    CInventoryDisplayer* CreateInventoryDisplayer(const std::string& name, int player, bool customLayer = false,
                                                  unsigned int layer = 0);
    CItemSlot* CreateItemSlot(const std::string& name, unsigned int playerNumber, bool customLayer = false,
                              unsigned int layer = 0);

    // Writes one unit's values; the other unit's stay. keepAspect makes a
    // percent width measure as many pixels as the same percent of the height.
    void SetPosition(float x, float y, float width, float height, guiUnit unit = GU_PERCENT, bool keepAspect = false);
    void SetPadding(float left, float top, float right, float bottom, guiUnit unit = GU_PERCENT);
    void SetPadding(const STextPadding& padding);
    void SetChildsClipping(bool clipping) { mChildsClipping = clipping; }
    void SetHint(CGUIObject* hint) { mHint = hint; }
    void SetDragEnabled(bool enabled) { mDragEnabled = enabled; }

    sf::Vector2f ConvertToGlobalPosition(const sf::Vector2f& point) const;
    // Unchanged when the object has no area.
    sf::Vector2f ConvertFromGlobalPosition(const sf::Vector2f& point) const;

    // The layout of the children, depth first.
    void UpdateChilds(float dt);
    // The first descendant of that name in pre-order; not the object itself.
    CGUIObject* FindObject(const std::string& name);
    // Leaves the parent, deletes the subtree and then the object.
    void Remove();

    void SetCallback(mouseEvent event, Callback callback);
    void SetCallback(mouseEvent event, WStringCallback callback, const std::wstring& argument);
    void SetCallback(mouseEvent event, PtrCallback callback, PtrValue argument);
    void SetCallback(mouseEvent event, UIntCallback callback, unsigned int argument);

    const std::string& GetName() const { return mName; }
    guiType GetType() const { return mType; }
    CGUIObject* GetParent() const { return mParent; }
    unsigned int GetLayer() const { return mLayer; }
    bool GetVisible() const { return mVisible; }
    bool GetChildsClipping() const { return mChildsClipping; }
    bool GetDragEnabled() const { return mDragEnabled; }
    CGUIObject* GetHint() const { return mHint; }
    const std::vector<CGUIObject*>& GetChilds() const { return mChilds; }
    const sf::Vector2f& GetGlobalPosition() const { return mGlobalPosition; }
    const sf::Vector2f& GetGlobalSize() const { return mGlobalSize; }
    const Rect<float>& GetGlobalPadding() const { return mGlobalPadding; }
    const Rect<float>& GetInnerRect() const { return mInnerRect; }
    const Rect<float>& GetClipRect() const { return mClipRect; }
    const sf::Vector2f& GetPosition(guiUnit unit) const { return mPosition[unit]; }
    const sf::Vector2f& GetSize(guiUnit unit) const { return mSize[unit]; }

    // Pixels added to the laid-out position (scroll panels, hints).
    sf::Vector2f mScrollOffset;

    // What every Create member does, for any widget class built as (name, parent, layer, extra...).
    template <typename T, typename... Extra>
    T* Create(const std::string& name, bool customLayer, unsigned int layer, Extra... extra)
    {
        T* child = new T(name, this, customLayer ? layer : mLayer - mChildLayerStep, extra...);
        mChilds.push_back(child);
        return child;
    }

protected:
    void RemoveChilds();
    // Lays out one child from this object's rectangle.
    void PlaceChild(CGUIObject* child, const sf::Vector2f& innerCorner) const;
    void ShowHint();

    sf::Vector2f mPosition[2];
    sf::Vector2f mSize[2];
    Rect<float> mPadding[2];
    sf::Vector2f mGlobalPosition;
    sf::Vector2f mGlobalSize;
    Rect<float> mGlobalPadding;
    Rect<float> mInnerRect;
    Rect<float> mClipRect;
    unsigned int mLayer;
    int mChildLayerStep;
    std::string mName;
    guiType mType;
    CGUIObject* mParent;
    bool mVisible;
    bool mChildsClipping;
    std::vector<CGUIObject*> mChilds;
    CGUIObject* mHint;
    bool mDragEnabled;
    Callback mCallbacks[ME_COUNT];
    WStringCallback mWStringCallbacks[ME_COUNT];
    PtrCallback mPtrCallbacks[ME_COUNT];
    UIntCallback mUIntCallbacks[ME_COUNT];
    std::wstring mWStringArgs[ME_COUNT];
    PtrValue mPtrArgs[ME_COUNT];
    unsigned int mUIntArgs[ME_COUNT];

    friend class CRoot;
};

}  // namespace GUI

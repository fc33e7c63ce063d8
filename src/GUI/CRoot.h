// The top of the widget tree and the only way key and mouse input reaches
// widgets: lays the tree out every logic step, keeps the hit-test list in
// layer order, routes mouse events through it, tracks the active and the
// focused object, turns quick second clicks into double clicks, runs drag and
// drop and owns the cursor. A singleton that deletes the tree at exit.
#pragma once

#include "CListenerRegistration.h"
#include "GUI/CGUIObject.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Utils/CSingleton.h"

#include <functional>
#include <list>
#include <map>
#include <unordered_map>

namespace GUI {

class CImageBox;
class CTextArea;

class CRoot : public CSingleton<CRoot>, public CGUIObject, public IFrameListener, public IKeyListener,
              public IMouseListener
{
public:
    CRoot();
    ~CRoot() override;

    // Deletes every widget and then the root itself.
    void Cleanup() override;
    // The fixed children look the root up, so they are made once it is handed out.
    void OnCreated() override;

    void FrameStarted(float dt) override;
    bool FramesDuringPause(EPauseVariant) override { return true; }
    void KeyPressed(const SKeyEvent& key) override;
    void KeyReleased(const SKeyEvent& key) override;
    void MousePressed(const SMouseButtonEvent& event) override;
    void MouseReleased(const SMouseButtonEvent& event) override;
    void MouseMoved(const SMouseMoveEvent& event) override;
    void MouseWheelMoved(const SMouseWheelEvent& event) override;

    void RegisterObject(CGUIObject* object);
    void UnregisterObject(CGUIObject* object);
    void SetActiveObject(CGUIObject* object);
    void SetFocusedObject(CGUIObject* object);
    CGUIObject* GetActiveObject() const { return mActiveObject; }
    CGUIObject* GetFocusedObject() const { return mFocusedObject; }
    CGUIObject* GetDragSource() const { return mDragSource; }
    // A widget deleted while a drag from it is under way ends the drag.
    void ForgetDragSource(const CGUIObject* object);
    const std::list<CGUIObject*>& GetObjects() const { return mObjects; }

    // Routes one event in root coordinates through the hit-test list; true
    // when a widget took it.
    bool SendMouseEvent(float x, float y, mouseEvent event);
    // Hiding is refused while a player steers by mouse.
    void ShowCursor(bool show);

    // Seconds from any fixed point; tests replace it to step time by hand.
    void SetTimeSource(std::function<double()> now);

private:
    bool IsRegistered(const CGUIObject* object) const { return mPlaces.count(object) != 0; }
    void CreateFixedChildren();
    bool IsHit(const CGUIObject* object, float x, float y) const;
    bool RouteMouseEvent(float x, float y, mouseEvent event);
    // Window pixels to root pixels.
    sf::Vector2f Scale(int x, int y) const;
    void SendButtonEvent(const SMouseButtonEvent& event, bool pressed);
    // Moves the bar of the scroll panel that holds the focused object.
    void ScrollPanelUnderPointer(int delta);
    void StartDrag(CGUIObject* source, float x, float y);
    void EndDrag();
    bool PlayerNeedsCursor(unsigned int player) const;

    CGUIObject* mActiveObject;
    CGUIObject* mFocusedObject;
    std::list<CGUIObject*> mObjects;
    // Where each registered object stands in the list, so that leaving it
    // does not walk the list: a screen of many thousand widgets goes at once.
    std::unordered_map<const CGUIObject*, std::list<CGUIObject*>::iterator> mPlaces;
    // The first object of each layer in the list, where a new one of that
    // layer goes, so that entering it does not walk the lower layers either.
    std::map<unsigned int, std::list<CGUIObject*>::iterator> mFirstOfLayer;
    CImageBox* mCursor;
    CGUIObject* mDragSource;
    CImageBox* mDraggedImage;
    CTextArea* mFpsText;

    // The double-click state: the event that last reached a hit object, and when.
    mouseEvent mPrevEvent;
    double mPrevEventTime;
    std::function<double()> mNow;
    unsigned long mListVersion;  // changes with every register and unregister
    sf::Vector2f mPointer;  // the latest move, in root pixels, for the wheel
    CListenerRegistration mListening;
};

}  // namespace GUI

/*
 * Stands at the top of the widget tree: it lays the tree out once per frame and passes mouse and
 * key input to the widgets. Registered widgets are kept in a list sorted by layer, and a mouse
 * event walks that list until one widget takes it. Two pointers steer the input: the active object
 * gets the keys and sees mouse events first, while the focused object is the one that took the
 * last mouse event. A drag begins with a press in that same walk and ends with the release.
 * Handlers may add or remove widgets at any point, so mListVersion tells the walk when its copy of
 * the list may be out of date.
 */
#include "GUI/CRoot.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "GUI/CAbilitySlot.h"
#include "GUI/CItemSlot.h"
#include "GUI/CImageBox.h"
#include "GUI/CInGameOptionChooser.h"
#include "GUI/CScrollBar.h"
#include "GUI/CScrollPanel.h"
#include "GUI/CTextArea.h"
#include "GUI/Localization/CLocalizator.h"
#include "Input/CBindManager.h"
#include "Logic/CPlayerManager.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CHudSprite.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace GUI {

namespace {

// A smaller layer number comes earlier in the mouse walk.
const unsigned int kRootLayer = 28;
const unsigned int kFpsLayer = 10;
const unsigned int kCursorLayer = 1;
const unsigned int kDraggedImageLayer = 2;
// The longest gap between a release and the next press that still makes a double click.
const double kDoubleClickSeconds = 0.2;

// The steady clock does not jump when the system time is changed, so the gaps between clicks stay
// true.
double SteadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

CRoot::CRoot()
    : CGUIObject("Root", GT_ROOT, nullptr, kRootLayer),
      mActiveObject(nullptr),
      mFocusedObject(nullptr),
      mCursor(nullptr),
      mDragSource(nullptr),
      mDraggedImage(nullptr),
      mFpsText(nullptr),
      mPrevEvent(ME_MOVED),
      mPrevEventTime(0.0),
      mNow(SteadySeconds),
      mListVersion(0)
{
    fprintf(stderr, "GUI::CRoot::CRoot()\n");
    mListening.ListenToFrames(this);
    // A waiting key reader takes its key before the game acts on it.
    mListening.ListenToKeys(this, EKeyOrder::Capture);
    // Heard before the game's listeners, which then know whether a widget took it.
    mListening.ListenToMouse(this, EMouseOrder::Gui);
}

// The cursor, the dragged image and the FPS text are null until this has run, and the mouse
// handlers use the first two without a test. It must therefore come before any mouse event.
void CRoot::OnCreated()
{
    CreateFixedChildren();
}

CRoot::~CRoot()
{
    // Deleted without Cleanup (tests tear singletons down): take the tree along.
    mActiveObject = nullptr;
    // Both pointers are cleared directly, as the setters would send ME_DEACTIVATED and
    // ME_FOCUS_LOST to widgets that are about to go.
    mFocusedObject = nullptr;
    CInGameOptionChooser::ForgetButtons();
    RemoveChilds();
}

void CRoot::CreateFixedChildren()
{
    mFpsText = CreateTextArea("fpstext", true, kFpsLayer);
    // The bottom-left corner, left of player 0's ability bar: the top-left is his portrait's.
    mFpsText->SetPosition(0.0f, 100.0f, 0.0f, 0.0f);
    // The percent part above gives the bottom edge and this the offset from it: on a height of
    // 1080 the text spans 1018 to 1070.
    mFpsText->SetPosition(10.0f, -62.0f, 160.0f, 52.0f, GU_PIXELS);
    mFpsText->SetFont(CLocalizator::GetSingleton()->GetFont(LFT_DIALOG), 14.0f, GU_PIXELS);
    mFpsText->SetVisible(false, true);

    mCursor = CreateImageBox("cursor", true, kCursorLayer);
    mCursor->AddImageToSequence("data/GUI/cur-0.png");
    mCursor->SetSequenceState(0.0f);
    mCursor->SetPosition(0.0f, 0.0f, 32.0f, 32.0f, GU_PIXELS);
    // The cursor image lies under the pointer, so if it stayed registered the walk would meet it
    // ahead of the widget the player points at.
    UnregisterObject(mCursor);

    mDraggedImage = CreateImageBox("dragged-image", true, kDraggedImageLayer);
    mDraggedImage->SetVisible(false, true);
    // Likewise, a release would land on the dragged picture and not on the widget below it.
    UnregisterObject(mDraggedImage);
}

void CRoot::Cleanup()
{
    mActiveObject = nullptr;
    mFocusedObject = nullptr;
    CInGameOptionChooser::ForgetButtons();
    Remove();  // the singleton's destructor clears the instance
}

// An empty function brings back the steady clock, so mNow can be called at any time; calling an
// empty std::function would throw.
void CRoot::SetTimeSource(std::function<double()> now)
{
    mNow = now ? now : std::function<double()>(SteadySeconds);
}

// The root's own rectangle is set before UpdateChilds because the children are placed and clipped
// inside it. It is read from the options each frame, so a new size takes effect at the next one.
void CRoot::FrameStarted(float dt)
{
    const CGameOptions* options = CGameOptions::GetSingleton();
    const float width = static_cast<float>(options->mWidth);
    const float height = static_cast<float>(options->mHeight);
    mGlobalPosition = sf::Vector2f(0.0f, 0.0f);
    mGlobalSize = sf::Vector2f(width, height);
    mInnerRect = Rect<float>{0.0f, 0.0f, width, height};
    mClipRect = mInnerRect;
    UpdateChilds(dt);
    CInGameOptionChooser::UpdateAll(dt);
}

// Keeps mObjects in ascending order of layer, with mFirstOfLayer pointing at the front widget of
// each layer and mPlaces at each widget's position. A widget's layer must not change while it is
// registered, since UnregisterObject looks its entry up by layer.
void CRoot::RegisterObject(CGUIObject* object)
{
    if (!object || object->GetType() == GT_ROOT)
        return;
    // Before the first of an equal or greater layer: the later of equals is hit first.
    if (IsRegistered(object))
        return;
    const unsigned int layer = object->GetLayer();
    // With A on layer 2, B on 5 and C on 9, a new D on 5 goes before B, giving A, D, B, C. A
    // widget on layer 6 would go before C, and one on 12 at the end.
    const auto next = mFirstOfLayer.lower_bound(layer);
    const auto placed = mObjects.insert(next == mFirstOfLayer.end() ? mObjects.end() : next->second, object);
    mFirstOfLayer[layer] = placed;
    mPlaces[object] = placed;
    ++mListVersion;
}

void CRoot::UnregisterObject(CGUIObject* object)
{
    if (!object || object->GetType() == GT_ROOT)
        return;
    auto place = mPlaces.find(object);
    if (place != mPlaces.end()) {
        const unsigned int layer = object->GetLayer();
        auto first = mFirstOfLayer.find(layer);
        // When the first widget of a layer leaves, the next on that layer takes its place in the
        // map; if there is none, the layer's entry goes. This has to come before the erase, which
        // ends the iterator that std::next starts from.
        if (first != mFirstOfLayer.end() && first->second == place->second) {
            const auto after = std::next(place->second);
            if (after != mObjects.end() && (*after)->GetLayer() == layer)
                first->second = after;
            else
                mFirstOfLayer.erase(first);
        }
        mObjects.erase(place->second);
        mPlaces.erase(place);
    }
    // Raised even when the widget was not registered; that costs the walk no more than some extra
    // IsRegistered lookups.
    ++mListVersion;
}

void CRoot::SetActiveObject(CGUIObject* object)
{
    if (object == mActiveObject)
        return;
    CGUIObject* previous = mActiveObject;
    // The pointer changes before the old widget is told, so a handler that calls back in here
    // already finds the new state. The new active object gets no event.
    mActiveObject = object;
    if (previous)
        previous->OnMouseEvent(0.0f, 0.0f, ME_DEACTIVATED);
}

void CRoot::SetFocusedObject(CGUIObject* object)
{
    if (object == mFocusedObject)
        return;
    CGUIObject* previous = mFocusedObject;
    mFocusedObject = object;
    if (previous)
        previous->OnMouseEvent(0.0f, 0.0f, ME_FOCUS_LOST);
    // The member is read again because the ME_FOCUS_LOST handler may have moved the focus.
    if (mFocusedObject)
        mFocusedObject->OnMouseEvent(0.0f, 0.0f, ME_FOCUS_GAINED);
}

// Keys go to the active object alone; without one they have no effect here.
void CRoot::KeyPressed(const SKeyEvent& key)
{
    if (mActiveObject)
        mActiveObject->OnKeyEvent(key, true);
}

void CRoot::KeyReleased(const SKeyEvent& key)
{
    if (mActiveObject)
        mActiveObject->OnKeyEvent(key, false);
}

// Converts window pixels to the coordinates of the layout: with a layout width of 1920 in a window
// 960 wide, x = 480 becomes 960. Without a window, or with one of zero size, the point is returned
// as it is and no division takes place.
sf::Vector2f CRoot::Scale(int x, int y) const
{
    sf::Vector2f point(static_cast<float>(x), static_cast<float>(y));
    sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow();
    const CGameOptions* options = CGameOptions::GetSingleton();
    if (window && window->getSize().x > 0 && window->getSize().y > 0) {
        point.x = point.x * static_cast<float>(options->mWidth) / static_cast<float>(window->getSize().x);
        point.y = point.y * static_cast<float>(options->mHeight) / static_cast<float>(window->getSize().y);
    }
    return point;
}

void CRoot::SendButtonEvent(const SMouseButtonEvent& event, bool pressed)
{
    // Indexed by the button number, so both tables must keep SFML's order of left, right, middle
    // and the two extra buttons.
    static const mouseEvent kPressed[] = {ME_LEFT_PRESSED, ME_RIGHT_PRESSED, ME_MIDDLE_PRESSED, ME_X1_PRESSED,
                                          ME_X2_PRESSED};
    static const mouseEvent kReleased[] = {ME_LEFT_RELEASED, ME_RIGHT_RELEASED, ME_MIDDLE_RELEASED, ME_X1_RELEASED,
                                           ME_X2_RELEASED};
    if (event.Button < 0 || event.Button > 4)
        return;  // buttons beyond the second extra one
    const sf::Vector2f point = Scale(event.X, event.Y);
    // A click may follow the one that opened a screen before the next step
    // has placed it: what it opened is placed first, so the screen takes
    // clicks from the frame it is first drawn in, and the one before that.
    UpdateChilds(0.0f);
    // A click that a widget took is reported to the game, so that the listeners after the GUI can
    // tell.
    if (SendMouseEvent(point.x, point.y, pressed ? kPressed[event.Button] : kReleased[event.Button]))
        CGame::GetSingleton()->TakeMouseEvent();
}

void CRoot::MousePressed(const SMouseButtonEvent& event)
{
    SendButtonEvent(event, true);
}

void CRoot::MouseReleased(const SMouseButtonEvent& event)
{
    SendButtonEvent(event, false);
}

void CRoot::MouseMoved(const SMouseMoveEvent& event)
{
    // Remembered for the wheel handler, which sends its events to this point.
    mPointer = Scale(event.X, event.Y);
    SendMouseEvent(mPointer.x, mPointer.y, ME_MOVED);
    const float x = static_cast<float>(event.X), y = static_cast<float>(event.Y);
    for (CGUIObject* image : {static_cast<CGUIObject*>(mCursor), static_cast<CGUIObject*>(mDraggedImage)}) {
        const sf::Vector2f& size = image->GetSize(GU_PIXELS);
        image->SetPosition(x, y, size.x, size.y, GU_PIXELS, false);
    }
}

void CRoot::MouseWheelMoved(const SMouseWheelEvent& event)
{
    // A delta of 0 counts as up. The result of a move is ignored in MouseMoved, but a wheel event
    // that was taken is reported.
    if (SendMouseEvent(mPointer.x, mPointer.y, event.Delta < 0 ? ME_WHEEL_DOWN : ME_WHEEL_UP))
        CGame::GetSingleton()->TakeMouseEvent();
    // Has to follow SendMouseEvent, which has just set the focus to the widget that took the event
    // at the pointer.
    ScrollPanelUnderPointer(event.Delta);
}

void CRoot::ScrollPanelUnderPointer(int delta)
{
    // Climbs from the focused widget to the nearest scroll panel around it, so the wheel also
    // works over a button or text inside a panel. Reaching the root means there is none.
    CGUIObject* object = mFocusedObject;
    while (object && object != this && object->GetType() != GT_SCROLL_PANEL)
        object = object->GetParent();
    if (!object || object == this)
        return;
    CScrollPanel* panel = static_cast<CScrollPanel*>(object);
    // The vertical bar is preferred; a panel with just a horizontal bar scrolls sideways.
    CScrollBar* bar = panel->GetVerticalBar() ? panel->GetVerticalBar() : panel->GetHorizontalBar();
    if (!bar)
        return;
    const bool vertical = bar == panel->GetVerticalBar();
    // One step up first, so that the panel measures its content afresh.
    bar->mValue = std::min(std::max(bar->GetSnappedValue() + 0.011f, 0.0f), 1.0f);
    panel->UpdateContentSize();
    const sf::Vector2f p = panel->ConvertToGlobalPosition(panel->GetSize(GU_PERCENT));
    const float content = vertical ? panel->GetContentSize().y : panel->GetContentSize().x;
    // One notch moves by a fifth of the visible share: 300 visible of 1500 gives 300 / 1500 / 5 =
    // 0.04. A negative delta raises the value, and empty content gives no movement.
    const float d = content > 0.0f ? (vertical ? p.y : p.x) / content / 5.0f * static_cast<float>(-delta) : 0.0f;
    bar->mValue = std::min(std::max(bar->GetSnappedValue() + d - 0.011f, 0.0f), 1.0f);
}

// The point must lie in the widget's rectangle and also in its clip rectangle, edges included. The
// second test keeps a widget that is scrolled out of its panel from taking clicks.
bool CRoot::IsHit(const CGUIObject* object, float x, float y) const
{
    const sf::Vector2f& position = object->GetGlobalPosition();
    const sf::Vector2f& size = object->GetGlobalSize();
    const Rect<float>& clip = object->GetClipRect();
    return object->GetVisible() && x >= position.x && x <= position.x + size.x && y >= position.y &&
           y <= position.y + size.y && x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

void CRoot::StartDrag(CGUIObject* source, float x, float y)
{
    CHudSprite* icon = source->GetDragIcon();
    // A clone is shown, so the source keeps its own icon. RouteMouseEvent has checked that there
    // is one.
    mDraggedImage->SetImageSprite(CDrawableManager::GetSingleton()->CloneHudSprite(icon, kDraggedImageLayer));
    const sf::Vector2f& size = source->GetGlobalSize();
    mDraggedImage->SetPosition(x, y, size.x, size.y, GU_PIXELS, false);
    mDraggedImage->UpdateSprites(0.0f);
    mDraggedImage->SetVisible(true, true);
    mDragSource = source;
}

// Ends the drag when its source goes away, so that mDragSource does not point at a deleted widget.
// Other widgets, and null, change nothing.
void CRoot::ForgetDragSource(const CGUIObject* object)
{
    if (object != mDragSource || !object)
        return;
    EndDrag();
    mDragSource = nullptr;
}

// Removes the picture but leaves mDragSource set, because RouteMouseEvent still needs it to
// compare or undo; the caller clears it.
void CRoot::EndDrag()
{
    mDraggedImage->SetVisible(false, true);
    mDraggedImage->SetImageSprite(nullptr);
}

bool CRoot::SendMouseEvent(float x, float y, mouseEvent event)
{
    const bool taken = RouteMouseEvent(x, y, event);
    // Whatever the release reached, an item drag never outlives it: the item goes home.
    if (event == ME_LEFT_RELEASED)
        CItemSlot::UndoDrag();
    return taken;
}

// Returns true when a widget took the event. A widget's OnMouseEvent has the opposite sense: true
// lets the event pass to what lies behind, false takes it.
bool CRoot::RouteMouseEvent(float x, float y, mouseEvent event)
{
    CGUIObject* active = mActiveObject;
    // The active object sees the event wherever the pointer is. Its answer is held back until the
    // walk reaches it, so a widget in front can still take the event first.
    const bool activePassed = active ? active->OnMouseEvent(x, y, event) : true;

    // A copy: handlers may create or delete widgets while the walk goes on.
    const std::vector<CGUIObject*> objects(mObjects.begin(), mObjects.end());
    const unsigned long version = mListVersion;
    for (CGUIObject* object : objects) {
        // The lookup is made only after the list has changed. It must come before IsHit, which
        // reads the widget and would touch a deleted one.
        const bool gone = version != mListVersion && !IsRegistered(object);
        if (gone || !IsHit(object, x, y))
            continue;
        // A text lets a drop through to what lies behind it, as it does every
        // other event: a slot's key name stands over the slot.
        if (event == ME_LEFT_RELEASED && mDragSource && object->GetType() != GT_TEXT_AREA) {
            EndDrag();
            if (object->GetType() != GT_ITEM_SLOT)
                CItemSlot::UndoDrag();
            object->OnMouseEvent(x, y, ME_DROPPED_ON);
            // Compared before mDragSource is cleared. A release over the source is a plain click
            // and goes on to it below; over another widget the drop replaces the release, and the
            // walk continues behind it.
            const bool wasSource = object == mDragSource;
            mDragSource = nullptr;
            if (!wasSource)
                continue;
        }
        if (event == ME_LEFT_PRESSED) {
            if (object->GetDragEnabled() && object->GetDragIcon())
                StartDrag(object, x, y);
            // A release at 10.00 s and a press at 10.15 s make a double click, a press at 10.25 s
            // does not. The changed event also goes to the widgets behind, should this one let it
            // pass.
            if (mPrevEvent == ME_LEFT_RELEASED && mNow() - mPrevEventTime < kDoubleClickSeconds)
                event = ME_DOUBLE_CLICK;
        }
        mPrevEvent = event;
        mPrevEventTime = mNow();

        // The active object has had this event already, so it is not sent twice; only its earlier
        // answer counts here.
        if (object == active) {
            if (!activePassed) {
                SetFocusedObject(active);
                return true;
            }
            continue;
        }
        if (!object->OnMouseEvent(x, y, event)) {
            // A click may remove the very widget it reached (a button closing its screen).
            const bool removed = version != mListVersion && !IsRegistered(object);
            // Focus on a removed widget would leave a dangling pointer for the next focus change
            // or wheel turn.
            SetFocusedObject(removed ? nullptr : object);
            return true;
        }
    }
    if (event == ME_LEFT_RELEASED && mDragSource) {
        // Released over no widget: the drag ends here, and what it lifted goes back.
        EndDrag();
        // The source is passed on here, so it is cleared only afterwards.
        CAbilitySlot::UndoDrag(mDragSource);
        CItemSlot::UndoDrag();
        mDragSource = nullptr;
    }
    // No widget took the event, so none keeps the focus.
    SetFocusedObject(nullptr);
    return false;
}

// A player without a bind manager does not need the cursor.
bool CRoot::PlayerNeedsCursor(unsigned int player) const
{
    const System::Input::CBindManager* scheme = System::Input::CBindManager::GetActualBindManager(player);
    return scheme && (scheme->GetMouseLook() || scheme->GetMouseCaster());
}

// Showing takes effect at once, while hiding is a request: it is dropped when neither player
// exists, or when a player's controls use the mouse for looking or casting.
void CRoot::ShowCursor(bool show)
{
    if (show) {
        mCursor->SetVisible(true, true);
        return;
    }
    CPlayerManager* players = CPlayerManager::GetSingleton();
    const bool first = players->GetPlayerByNumber(0) != nullptr;
    const bool second = players->GetPlayerByNumber(1) != nullptr;
    if (!first && !second)
        return;
    if (PlayerNeedsCursor(0) || (second && PlayerNeedsCursor(1)))
        return;
    mCursor->SetVisible(false, true);
}

}  // namespace GUI

/*
 * Turns mouse, key and frame events into edits of the current map. Most events only record state
 * (the pointer, held buttons, turning and scaling rates), and FrameStarted applies it: it moves
 * the preview in placement mode and refreshes the mark in the others. A left press then places the
 * chosen entry or erases the marked node. Until Init sets mEnabled the handlers do no more than
 * store the pointer, and Leave brings that state back. Positions arrive as window pixels and pass
 * through the camera's view into map units.
 */
#include "Editor/CEditor.h"

#include "CGame.h"
#include "CGameOptions.h"
#include "Console/CConsole.h"
#include "Editor/CDoodahResource.h"
#include "Editor/CEditorResourceSet.h"
#include "Editor/CPhysicalResource.h"
#include "Editor/CRegionResource.h"
#include "Editor/CTileResource.h"
#include "GUI/Editor/CEditorScreens.h"
#include "Logic/CPhysical.h"
#include "Logic/Factory/CPhysicalTemplate.h"
#include "Logic/MapObjects/CDynamicRegion.h"
#include "Map/CMap.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "Rendering/CDisplayable.h"
#include "Rendering/CDrawableManager.h"
#include "Rendering/CPrimitivesDrawer.h"
#include "Rendering/MapUnits.h"
#include "ResourceManager/CResourceManager.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"
#include "Utils/KeyCodes.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

const char* const kTilesPrefix = "data/maps/themes";
const char* const kDoodahsPrefix = "data/maps/doodahs/";
const char* const kPhysicalsPrefix = "data/physicals";
// The template kinds the object palette offers, in palette order.
const char* const kPhysicalTypes[] = {"CDoorTemplate", "CEnemyTemplate", "CItemTemplate", "CLairTemplate",
                                      "CNPCTemplate",  "CObstacleTemplate", "CWallTemplate", "CHookTemplate"};
const char* const kInvisibleWallMarker = "invisible-wall";
const int kAllCategories = 8191;
const int kLeftButton = 0;
const int kRightButton = 1;

CQuadTreeSceneManager* Scene()
{
    return Map::CMapManager::GetSingleton()->GetSceneManager();
}

// Null when no map manager exists yet, so callers test the result; Scene() makes no such check and
// needs the manager to exist.
Map::CMap* CurrentMap()
{
    return Map::CMapManager::Exists() ? Map::CMapManager::GetSingleton()->GetCurrentMap() : nullptr;
}

}  // namespace

CEditor::CEditor()
    : mEnabled(false),
      mMode(PLACEMENT_MODE),
      mLeftHeld(false),
      mRightHeld(false),
      mRegionEntry(std::make_unique<CRegionResource>(CPrimitivesDrawer::GetSingleton()->GetClass("region"))),
      mSelected(nullptr),
      mPreview(CDrawableManager::GetSingleton()->CreateDisplayable(PREVIEW_LAYER)),
      mRotation(0.0f),
      mRotationSpeed(0.0f),
      mScale(1.0f),
      mScaleSpeed(0.0f),
      mForeground(false),
      mInvisibleWallsShown(false),
      mReturnToModifying(false),
      mWorkspaceLeft(0.0f),
      mWorkspaceTop(0.0f),
      mWorkspaceRight(1.0f),
      mWorkspaceBottom(1.0f),
      mEditorScreens(nullptr),
      mHold(FH_EDITOR)
{
    // Registered once here and not only while the editor runs, so each handler has to test
    // mEnabled itself.
    mListening.ListenToFrames(this);
    mListening.ListenToKeys(this);
    mListening.ListenToMouse(this);
    // Nothing is chosen yet: an empty sprite would draw as a white square at the map's corner.
    mPreview->mVisible = false;
}

CEditor::~CEditor()
{
}

void CEditor::Init()
{
    System::Resource::CResourceManager::GetSingleton()->ForceLoadAll(true);
    // The palette window is built once from the first sets, so later starts keep them.
    if (!mTileSet) {
        LoadTiles();
        LoadDoodahs();
        LoadPhysicals();
    }
    mEnabled = true;
    mHold.Take();
    // The workspace is kept as fractions of the window while the camera takes percent: 0.8 becomes
    // 80.
    CCamera::GetSingleton()->SetViewArea(mWorkspaceLeft * 100.0f, mWorkspaceTop * 100.0f, mWorkspaceRight * 100.0f,
                                         mWorkspaceBottom * 100.0f);
}

void CEditor::Leave()
{
    if (!mEnabled)
        return;
    // Done while the node is still marked, so its tint or region highlight is taken off; clearing
    // mMarked alone would leave it coloured.
    SetSelectedToErase(nullptr);
    mSelected = nullptr;
    mPreview->mVisible = false;
    mLeftHeld = mRightHeld = false;
    mRotationSpeed = mScaleSpeed = 0.0f;
    mInvisibleWallsShown = false;
    mEnabled = false;
    mHold.Release();
    CCamera::GetSingleton()->SetViewArea(0.0f, 0.0f, 100.0f, 100.0f);
}

template <typename Entry>
CEditorResourceSet* CEditor::BuildSet(const std::vector<std::string>& names, const char* message)
{
    fprintf(stderr, message, static_cast<int>(names.size()));
    auto* set = new CEditorResourceSet();
    for (const std::string& name : names) {
        // mEntries owns the entries and the set only borrows them. Growing the vector moves the
        // unique_ptrs, not the entries, so pointers already handed out stay valid. Loading a
        // palette again leaves its old entries here too, which keeps mSelected valid.
        mEntries.push_back(std::make_unique<Entry>(name));
        set->push_back(mEntries.back().get());
    }
    return set;
}

void CEditor::LoadTiles()
{
    std::vector<std::string> names;
    System::Resource::CResourceManager::GetSingleton()->GetAllStartingWith(kTilesPrefix, "sf::Image", names);
    mTileSet.reset(BuildSet<CTileResource>(names, "found %d tiles\n"));
}

void CEditor::LoadDoodahs()
{
    std::vector<std::string> names;
    System::Resource::CResourceManager::GetSingleton()->GetAllStartingWith(kDoodahsPrefix, "sf::Image", names);
    mDoodahSet.reset(BuildSet<CDoodahResource>(names, "found %d doodahs\n"));
}

void CEditor::LoadPhysicals()
{
    std::vector<std::string> names;
    for (const char* type : kPhysicalTypes)
        System::Resource::CResourceManager::GetSingleton()->GetAllStartingWith(kPhysicalsPrefix, type, names);
    mPhysicalSet.reset(BuildSet<CPhysicalResource>(names, "found %d physicals\n"));
}

const char* CEditor::ModeName(editorMode mode)
{
    // Indexed by the enum's value, so the order must follow editorMode; a value outside the range
    // gives "?".
    static const char* const names[] = {"PLACEMENT_MODE", "DOODAHS_ERASING_MODE", "PHYSICALS_ERASING_MODE",
                                        "REGIONS_ERASING_MODE", "MODIFYING_MODE"};
    return mode >= PLACEMENT_MODE && mode <= MODIFYING_MODE ? names[mode] : "?";
}

void CEditor::SetMode(editorMode mode, bool returnToModifying)
{
    if (mode != mMode)
        fprintf(stderr, "Editor mode set to %s\n", ModeName(mode));
    mMode = mode;
    mReturnToModifying = returnToModifying;
    if (mSelected && mSelected != mRegionEntry.get())
        mPreview->mVisible = mode == PLACEMENT_MODE;
    // Placement clears the mark and restores the node's look. In the other modes the present mark
    // is passed back, which changes nothing until the next frame looks under the mouse.
    SetSelectedToErase(mode == PLACEMENT_MODE ? nullptr : static_cast<CSceneNode*>(mMarked));
}

void CEditor::SetSelected(IEditorResource* entry)
{
    if (!entry)
        return;
    mRotation = 0.0f;
    mForeground = false;
    mScale = 1.0f;
    mSelected = entry;
    // Reset before PrepareDisplayable: an object entry then sets its template's colour, while
    // doodahs and tiles set only an image and would otherwise inherit the last object's tint.
    mPreview->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    // Only the placement mode moves the preview; elsewhere it would stand where it was last.
    mPreview->mVisible = entry != mRegionEntry.get() && mMode == PLACEMENT_MODE;
    entry->PrepareDisplayable(mPreview.get());
}

void CEditor::Highlight(CSceneNode* node, bool on)
{
    // A region shows the mark through its own flag; a node without one, such as a decoration,
    // fails the cast and is tinted instead.
    if (CDynamicRegion* region = dynamic_cast<CDynamicRegion*>(node->GetPhysical()))
        region->SetHighlighted(on);
    else if (on)
        node->SetColor(1.0f, 0.5f, 0.5f, 0.7f);
    else
        node->SetPreviousColor();
}

void CEditor::SetSelectedToErase(CSceneNode* node)
{
    // Called on each frame with whatever lies under the mouse, so an unchanged node must stop
    // here; tinting it again could lose the colour that SetPreviousColor is to bring back.
    if (node == mMarked)
        return;
    if (mMarked)
        Highlight(mMarked, false);
    if (node)
        Highlight(node, true);
    mMarked = node;
}

void CEditor::SetEditorWorkspace(float left, float top, float right, float bottom)
{
    mWorkspaceLeft = left / 100.0f;
    mWorkspaceTop = top / 100.0f;
    mWorkspaceRight = right / 100.0f;
    mWorkspaceBottom = bottom / 100.0f;
    CCamera::GetSingleton()->SetViewArea(left, top, right, bottom);
}

sf::Vector2f CEditor::WindowSize() const
{
    if (sf::RenderWindow* window = CGame::GetSingleton()->GetRenderWindow())
        return sf::Vector2f(window->getSize());
    const CGameOptions* options = CGameOptions::GetSingleton();
    return sf::Vector2f(static_cast<float>(options->mWidth), static_cast<float>(options->mHeight));
}

sf::Vector2f CEditor::ViewPerWindowPixel() const
{
    const sf::Vector2f window = WindowSize();
    const sf::Vector2f view = CCamera::GetSingleton()->GetView().getSize();
    // A window without size would mean dividing by zero, so one to one is used instead.
    if (window.x <= 0.0f || window.y <= 0.0f)
        return sf::Vector2f(1.0f, 1.0f);
    // With a window 1280 pixels wide and a view of 640, x is 0.5: one window pixel covers half a
    // world pixel.
    return sf::Vector2f(view.x / window.x, view.y / window.y);
}

bool CEditor::MouseInWorkspace() const
{
    const sf::Vector2f window = WindowSize();
    if (window.x <= 0.0f || window.y <= 0.0f)
        return false;
    const float x = mMouse.x / window.x;
    const float y = mMouse.y / window.y;
    // Edges count as inside. In a window 1280 wide with the right edge at 0.8, x = 1024 is in and
    // 1025 is out.
    return mWorkspaceLeft <= x && x <= mWorkspaceRight && mWorkspaceTop <= y && y <= mWorkspaceBottom;
}

sf::Vector2f CEditor::GetMousePosInWorld() const
{
    // The camera is read at each call, so the result changes when the view moves even if the mouse
    // has not.
    const sf::Vector2f perPixel = ViewPerWindowPixel();
    const sf::Vector2f topLeft = CCamera::GetSingleton()->GetViewTopLeft();
    return sf::Vector2f((topLeft.x + mMouse.x * perPixel.x) / kPixelsPerUnit,
                        (topLeft.y + mMouse.y * perPixel.y) / kPixelsPerUnit);
}

void CEditor::FrameStarted(float step)
{
    if (!mEnabled)
        return;
    // Clamped on each frame: holding Down from 1.0 reaches MIN_SCALE after 1.8 seconds and stays
    // there.
    mScale = std::clamp(mScale + mScaleSpeed * step, MIN_SCALE, MAX_SCALE);
    // fmod keeps the sign: 350 plus 18 wraps to 8, while turning the other way from 0 gives -18,
    // so the angle stays strictly between -360 and 360.
    mRotation = std::fmod(mRotation + mRotationSpeed * step, 360.0f);
    if (mMode == PLACEMENT_MODE) {
        if (mSelected)
            mSelected->UpdateDisplayable(mPreview.get(), GetMousePosInWorld(), mRotation, mScale, mForeground);
    } else {
        // Run on each frame and not on mouse moves, so the mark also follows when the view or the
        // objects move under a still mouse.
        MarkUnderMouse();
    }
    if (mEditorScreens)
        mEditorScreens->Update();
}

void CEditor::MarkUnderMouse()
{
    const sf::Vector2f position = GetMousePosInWorld();
    switch (mMode) {
    case DOODAHS_ERASING_MODE: SetSelectedToErase(Scene()->GetDisplayableAt(position)); break;
    case PHYSICALS_ERASING_MODE:
    case REGIONS_ERASING_MODE: SetSelectedToErase(Scene()->GetPhysicalAt(position)); break;
    case MODIFYING_MODE: SetSelectedToErase(NodeToModify(position)); break;
    default: break;
    }
}

// The last object near the mouse that is not a hidden invisible wall, else the decoration there.
CSceneNode* CEditor::NodeToModify(const sf::Vector2f& position) const
{
    std::vector<CPhysical*> near;
    Scene()->GetPhysicalsInRadius(position, MODIFY_RADIUS, kAllCategories, near);
    CSceneNode* candidate = nullptr;
    for (CPhysical* physical : near) {
        const CPhysicalTemplate* tmpl = physical->GetTemplate();
        if (mInvisibleWallsShown || !tmpl || tmpl->GetFilename().find(kInvisibleWallMarker) == std::string::npos)
            candidate = physical->GetSceneNode();
    }
    return candidate ? candidate : Scene()->GetDisplayableAt(position);
}

void CEditor::MousePressed(const SMouseButtonEvent& e)
{
    mMouse = sf::Vector2f(static_cast<float>(e.X), static_cast<float>(e.Y));
    if (!mEnabled || !MouseInWorkspace())
        return;
    if (e.Button == kRightButton) {
        mRightHeld = true;
        // Pan measures from these two fixed points, so each move works out the whole drag anew and
        // no error adds up.
        mDragStart = mMouse;
        mDragCamera = CCamera::GetSingleton()->GetPositionInGame();
        return;
    }
    if (e.Button != kLeftButton)
        return;
    if (mMode == PLACEMENT_MODE && mSelected) {
        mLeftHeld = true;
        if (mSelected != mRegionEntry.get())
            mSelected->Place(GetMousePosInWorld(), mRotation, mScale, mForeground);
        // A single placement asked for through SetMode: after one press the editor is back in
        // modifying mode with the flag cleared.
        if (mReturnToModifying)
            SetMode(MODIFYING_MODE, false);
    } else if ((mMode == DOODAHS_ERASING_MODE || mMode == PHYSICALS_ERASING_MODE || mMode == MODIFYING_MODE) &&
               mMarked) {
        EraseMarked();
        if (mMode == MODIFYING_MODE)
            SetMode(PLACEMENT_MODE, mReturnToModifying);
    }
}

// Needs a marked node, which the caller has tested. Both ids are read while the node still exists,
// and both erasures run because the node may stand for a doodah or a map object. Without a current
// map only the scene node goes.
void CEditor::EraseMarked()
{
    CSceneNode* node = mMarked;
    if (Map::CMap* map = CurrentMap()) {
        map->EraseDoodah(node->GetDoodahId());
        map->EraseMapObject(node->GetMapObjectId());
    }
    // Forgotten first: a decoration's node is deleted with its removal.
    mMarked = nullptr;
    Scene()->RemoveSceneNode(node, true);
}

void CEditor::MouseReleased(const SMouseButtonEvent& e)
{
    mMouse = sf::Vector2f(static_cast<float>(e.X), static_cast<float>(e.Y));
    if (!mEnabled)
        return;
    // No workspace test here: a button pressed in the workspace and let go over the panel must
    // still count as released, or the drag would go on.
    if (e.Button == kLeftButton)
        mLeftHeld = false;
    else if (e.Button == kRightButton)
        mRightHeld = false;
}

void CEditor::MouseMoved(const SMouseMoveEvent& e)
{
    mMouse = sf::Vector2f(static_cast<float>(e.X), static_cast<float>(e.Y));
    if (!mEnabled)
        return;
    // Only entries that allow it are painted along a drag; doodahs and objects refuse, so one
    // press gives one of them.
    if (MouseInWorkspace() && mMode == PLACEMENT_MODE && mLeftHeld && mSelected && mSelected->ContinuousPlacement())
        mSelected->Place(GetMousePosInWorld(), mRotation, mScale, mForeground);
    if (mRightHeld)
        Pan(mMouse);
}

// The map follows the pointer: the view moves against the drag, in world pixels through the zoom.
void CEditor::Pan(const sf::Vector2f& mouse)
{
    const sf::Vector2f perPixel = ViewPerWindowPixel();
    // Dragging 100 window pixels to the right at 0.5 world pixels each puts the camera 50 world
    // pixels to the left of mDragCamera.
    const sf::Vector2f moved((mouse.x - mDragStart.x) * perPixel.x, (mouse.y - mDragStart.y) * perPixel.y);
    CCamera::GetSingleton()->GoTo(mDragCamera - moved / kPixelsPerUnit, 0.0f);
}

bool CEditor::ConsoleTakesKeys()
{
    return CConsole::Exists() && CConsole::GetSingleton()->GetVisible();
}

void CEditor::KeyPressed(const SKeyEvent& e)
{
    if (!mEnabled || ConsoleTakesKeys())
        return;
    switch (e.Code) {
    case 'i':
        mInvisibleWallsShown = !mInvisibleWallsShown;
        if (Map::CMap* map = CurrentMap())
            map->ShowInvisibleWalls(mInvisibleWallsShown);
        break;
    case 'm': SetMode(MODIFYING_MODE, false); break;
    case 'z': mForeground = !mForeground; break;
    // The arrows only set a rate that FrameStarted applies, so the change depends on how long the
    // key is held and not on key repeat.
    case KeyCodes::Left: mRotationSpeed = ROTATION_SPEED; break;
    case KeyCodes::Right: mRotationSpeed = -ROTATION_SPEED; break;
    case KeyCodes::Up: mScaleSpeed = SCALE_SPEED; break;
    case KeyCodes::Down: mScaleSpeed = -SCALE_SPEED; break;
    default: break;
    }
}

// Releases pass while the console is down: they only stop a turn or a scaling.
void CEditor::KeyReleased(const SKeyEvent& e)
{
    if (!mEnabled)
        return;
    // If releases were blocked like presses, an arrow let go after the console opened would leave
    // the preview turning or scaling.
    if (e.Code == KeyCodes::Left || e.Code == KeyCodes::Right)
        mRotationSpeed = 0.0f;
    else if (e.Code == KeyCodes::Up || e.Code == KeyCodes::Down)
        mScaleSpeed = 0.0f;
}

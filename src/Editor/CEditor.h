// The map editor's controller: once started from the main menu it lets the
// user build the current map inside the running game. The left four fifths of
// the window are the workspace, where the chosen palette entry follows the
// mouse and the left button places it or erases what lies under it, and the
// right button drags the view; the keys turn and scale the preview, choose the
// doodahs' layer and show the invisible walls. It reads and writes no file:
// maps are loaded and saved with the console's map commands. A singleton that
// owns its palettes and their entries; leaving the editor state disables it.
#pragma once

#include "CFreezeHold.h"
#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "IKeyListener.h"
#include "IMouseListener.h"
#include "Utils/CSingleton.h"
#include "Utils/Memory/CSafePtr.h"

#include <SFML/System/Vector2.hpp>
#include <memory>
#include <string>
#include <vector>

class CDisplayable;
class CEditorResourceSet;
class CRegionResource;
class CSceneNode;
class IEditorResource;
namespace GUI {
class CEditorScreens;
}

class CEditor : public CSingleton<CEditor>, public IFrameListener, public IMouseListener, public IKeyListener
{
public:
    enum editorMode : int
    {
        PLACEMENT_MODE = 0,
        DOODAHS_ERASING_MODE = 1,
        PHYSICALS_ERASING_MODE = 2,
        REGIONS_ERASING_MODE = 3,
        MODIFYING_MODE = 4
    };

    static constexpr int PREVIEW_LAYER = 50;
    static constexpr float MIN_SCALE = 0.1f;
    static constexpr float MAX_SCALE = 10.0f;
    static constexpr float ROTATION_SPEED = 90.0f;  // degrees a second
    static constexpr float SCALE_SPEED = 0.5f;      // a second
    // How near the mouse an object must be for the modifying mode, in map units.
    static constexpr float MODIFY_RADIUS = 0.02f;

    CEditor();
    ~CEditor() override;

    // Loads all data, builds the palettes on the first call, enables the
    // editor, freezes the world and gives the camera the workspace.
    void Init();
    // Back out of the editor: disabled, the world no longer frozen, the whole
    // window the camera's again, nothing chosen or marked.
    void Leave();
    bool IsEnabled() const { return mEnabled; }

    // Logs the change; the preview shows only in placement mode.
    void SetMode(editorMode mode, bool returnToModifying);
    editorMode GetMode() const { return mMode; }
    static const char* ModeName(editorMode mode);

    // A palette entry was chosen: rotation, scale and layer start afresh.
    void SetSelected(IEditorResource* entry);
    IEditorResource* GetSelected() const { return mSelected; }
    // Moves the erase mark (tinted, or a region's highlight); null clears it.
    void SetSelectedToErase(CSceneNode* node);
    CSceneNode* GetSelectedToErase() const { return mMarked; }

    void SetEditorScreens(GUI::CEditorScreens* screens) { mEditorScreens = screens; }
    GUI::CEditorScreens* GetEditorScreens() const { return mEditorScreens; }
    // Percent of the window; the camera keeps the map inside it.
    void SetEditorWorkspace(float left, float top, float right, float bottom);
    bool MouseInWorkspace() const;
    // Map units under the mouse, through the camera's view.
    sf::Vector2f GetMousePosInWorld() const;

    void LoadTiles();
    void LoadDoodahs();
    void LoadPhysicals();
    CEditorResourceSet* GetTileSet() const { return mTileSet.get(); }
    CEditorResourceSet* GetDoodahSet() const { return mDoodahSet.get(); }
    CEditorResourceSet* GetPhysicalSet() const { return mPhysicalSet.get(); }
    CRegionResource* GetRegionEntry() const { return mRegionEntry.get(); }

    CDisplayable* GetPreview() const { return mPreview.get(); }
    float GetRotation() const { return mRotation; }
    float GetScale() const { return mScale; }
    bool IsForeground() const { return mForeground; }
    bool AreInvisibleWallsShown() const { return mInvisibleWallsShown; }
    bool IsLeftHeld() const { return mLeftHeld; }
    bool IsRightHeld() const { return mRightHeld; }

    void MousePressed(const SMouseButtonEvent& e) override;
    void MouseReleased(const SMouseButtonEvent& e) override;
    void MouseMoved(const SMouseMoveEvent& e) override;
    void KeyPressed(const SKeyEvent& e) override;
    void KeyReleased(const SKeyEvent& e) override;
    void FrameStarted(float step) override;
    // Stepped whatever pauses the game: it runs frozen.
    bool FramesDuringPause(EPauseVariant) override { return true; }

private:
    // One entry of that kind per name, in order, kept in mEntries; the message gets the count.
    template <typename Entry>
    CEditorResourceSet* BuildSet(const std::vector<std::string>& names, const char* message);
    void MarkUnderMouse();
    CSceneNode* NodeToModify(const sf::Vector2f& position) const;
    void EraseMarked();
    void Pan(const sf::Vector2f& mouse);
    static void Highlight(CSceneNode* node, bool on);
    // The console takes every key while it is down or sliding.
    static bool ConsoleTakesKeys();
    sf::Vector2f WindowSize() const;
    // World pixels per window pixel on each axis (the camera's zoom).
    sf::Vector2f ViewPerWindowPixel() const;

    bool mEnabled;
    editorMode mMode;
    bool mLeftHeld;
    bool mRightHeld;
    sf::Vector2f mDragStart;   // window pixels
    sf::Vector2f mDragCamera;  // map units
    sf::Vector2f mMouse;       // window pixels, from the last mouse event
    std::unique_ptr<CEditorResourceSet> mTileSet;
    std::unique_ptr<CEditorResourceSet> mDoodahSet;
    std::unique_ptr<CEditorResourceSet> mPhysicalSet;
    std::vector<std::unique_ptr<IEditorResource>> mEntries;  // every palette's entries
    std::unique_ptr<CRegionResource> mRegionEntry;
    IEditorResource* mSelected;
    Memory::CSafePtr<CSceneNode> mMarked;
    std::unique_ptr<CDisplayable> mPreview;
    float mRotation;
    float mRotationSpeed;
    float mScale;
    float mScaleSpeed;
    bool mForeground;
    bool mInvisibleWallsShown;
    bool mReturnToModifying;
    float mWorkspaceLeft, mWorkspaceTop, mWorkspaceRight, mWorkspaceBottom;
    GUI::CEditorScreens* mEditorScreens;
    CListenerRegistration mListening;
    CFreezeHold mHold;
};

// Shared by the editor tests: the map tests' scratch data plus palette files
// (a tile image under the themes, a doodah, a wall and an invisible wall), a
// current map of a chosen size in grass, the camera's view at the map's corner
// at zoom 1 in an 800 x 600 window, and the editor made and, when asked,
// started. Mouse events go in as window pixels; 64 pixels are one map unit.
#pragma once

#include "../Map/MapTestSupport.h"
#include "../Support/StderrCapture.h"
#include "CGame.h"
#include "CGameOptions.h"
#include "Editor/CEditor.h"
#include "Editor/CEditorResourceSet.h"
#include "Map/CMapManager.h"
#include "Rendering/CCamera.h"
#include "Rendering/CDisplayable.h"
#include "SceneManager/CQuadTreeSceneManager.h"
#include "SceneManager/CSceneNode.h"

#include <string>

class EditorTest : public MapTest
{
protected:
    static constexpr const char* kMap = "data/maps/m.xml";
    static constexpr const char* kSand = "data/maps/themes/t/sand.png";
    static constexpr const char* kRock = "data/maps/doodahs/rock.png";
    static constexpr const char* kWall = "data/physicals/walls/stone.xml";
    static constexpr const char* kInvisibleWall = "data/physicals/walls/invisible-wall.xml";

    EditorTest()
    {
        WriteImage(kSand, 64, 64);
        WriteImage(kRock, 32, 32);
        mScratch.Write(kWall, "<root type=\"wall\"/>");
        mScratch.Write(kInvisibleWall, "<root type=\"wall\"/>");
        CGameOptions::GetSingleton()->mWidth = 800;
        CGameOptions::GetSingleton()->mHeight = 600;
        Quietly([&] {
            mEditor = CEditor::GetSingleton();
            CCamera::GetSingleton()->SetZoom(1.0f);
        });
    }

    // The map of that size becomes the current one.
    Map::CMap* Open(int width, int height)
    {
        Map::CMap* map = nullptr;
        Quietly([&] {
            map = Read(kMap, MapText(width, height));
            Map::CMapManager::GetSingleton()->SetMap(kMap, true, "");
        });
        return map;
    }

    // Started as the game starts it, with the workspace its window gives it.
    void Start()
    {
        Quietly([&] {
            mEditor->SetEditorWorkspace(0, 0, 80, 100);
            mEditor->Init();
        });
    }

    // The entry of the palette for that file; null when it has none.
    template <typename Entry>
    static Entry* Find(const CEditorResourceSet* set, const std::string& file)
    {
        for (size_t i = 0; set && i < set->size(); ++i)
            if (Entry* entry = dynamic_cast<Entry*>(set->At(i)); entry && entry->GetFilename() == file)
                return entry;
        return nullptr;
    }

    static CQuadTreeSceneManager* Scene() { return Map::CMapManager::GetSingleton()->GetSceneManager(); }

    void Move(int x, int y) { mEditor->MouseMoved(SMouseMoveEvent{x, y}); }
    void Press(int button, int x, int y) { mEditor->MousePressed(SMouseButtonEvent{button, x, y}); }
    void Release(int button, int x, int y) { mEditor->MouseReleased(SMouseButtonEvent{button, x, y}); }
    void Click(int x, int y)
    {
        Move(x, y);
        Press(0, x, y);
        Release(0, x, y);
    }
    void Key(int code)
    {
        mEditor->KeyPressed(SKeyEvent{code});
        mEditor->KeyReleased(SKeyEvent{code});
    }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            mEditor->FrameStarted(0.025f);
    }

    CEditor* mEditor = nullptr;
};

// Shared by the widget tests: a widget that records the events it gets, and a
// fixture that lays out the one GUI root at a chosen screen size with a clock
// the test steps, and removes every widget a test made.
#pragma once

#include "CGameOptions.h"
#include "GUI/CGUIObject.h"
#include "GUI/CImageBox.h"
#include "GUI/CRoot.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

class CHudSprite;

class CProbe : public GUI::CGUIObject
{
public:
    CProbe(const std::string& name, GUI::CGUIObject* parent, unsigned int layer)
        : GUI::CGUIObject(name, GUI::GT_WINDOW, parent, layer)
    {
        mChildLayerStep = 1;
    }

    bool OnMouseEvent(float x, float y, GUI::mouseEvent event) override
    {
        GUI::CGUIObject::OnMouseEvent(x, y, event);
        mEvents.push_back(event);
        return mPassEvents;
    }
    CHudSprite* GetDragIcon() override { return mDragIcon; }

    // The events of the given kinds only, in order.
    std::vector<GUI::mouseEvent> Seen(std::vector<GUI::mouseEvent> kinds) const
    {
        std::vector<GUI::mouseEvent> seen;
        for (GUI::mouseEvent event : mEvents)
            for (GUI::mouseEvent kind : kinds)
                if (event == kind)
                    seen.push_back(event);
        return seen;
    }

    std::vector<GUI::mouseEvent> mEvents;
    bool mPassEvents = false;
    CHudSprite* mDragIcon = nullptr;
};

class GUITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGameOptions* options = CGameOptions::GetSingleton();
        mSavedSize = {options->mWidth, options->mHeight};
        SetScreen(800, 600);
        mRoot = GUI::CRoot::GetSingleton();
        // The root keeps the last event's time: each test starts long after the previous one.
        static double sClock = 0.0;
        mNow = (sClock += 1000.0);
        mRoot->SetTimeSource([this]() { return mNow; });
        mFixedChildren = mRoot->GetChilds().size();
        // Loading the cursor's image would make a GL context that keeps the X
        // connection open for the rest of the run, which the forked children of
        // other tests then share. The image is never needed here.
        GUI::CImageBox* cursor = static_cast<GUI::CImageBox*>(mRoot->FindObject("cursor"));
        if (!cursor->GetImages().empty())
            CursorImages() = cursor->GetImages();
        cursor->ReleaseImages();
    }

    void TearDown() override
    {
        while (mRoot->GetChilds().size() > mFixedChildren)
            mRoot->GetChilds().back()->Remove();
        mRoot->SetActiveObject(nullptr);
        mRoot->SetFocusedObject(nullptr);
        mRoot->SetTimeSource(nullptr);
        // The root outlives the test: leave nothing of it drawn over other tests' frames.
        mRoot->FindObject("cursor")->SetVisible(false);
        mRoot->FindObject("fpstext")->SetVisible(false);
        Layout();
        CGameOptions* options = CGameOptions::GetSingleton();
        options->mWidth = mSavedSize.first;
        options->mHeight = mSavedSize.second;
    }

    void SetScreen(int width, int height)
    {
        CGameOptions::GetSingleton()->mWidth = width;
        CGameOptions::GetSingleton()->mHeight = height;
    }

    // A probe under the parent (the root when null) at a percent rectangle.
    CProbe* Probe(const std::string& name, unsigned int layer, float x, float y, float w, float h,
                  GUI::CGUIObject* parent = nullptr)
    {
        CProbe* probe = (parent ? parent : mRoot)->Create<CProbe>(name, true, layer);
        probe->SetPosition(x, y, w, h);
        return probe;
    }

    void Layout() { mRoot->FrameStarted(0.0f); }

    // What the root gave its cursor before the fixture released it.
    static std::vector<std::string>& CursorImages()
    {
        static std::vector<std::string> images;
        return images;
    }

    GUI::CRoot* mRoot = nullptr;
    double mNow = 0.0;
    size_t mFixedChildren = 0;
    std::pair<int, int> mSavedSize;
};

// Shared by the camera tests: a map of a chosen size in the scene index, an
// 800 by 600 video mode at zoom 1, and the camera stopped at the map's
// origin with the default view area; the camera is left that way after.
#pragma once

#include "StderrCapture.h"
#include "WorldFixture.h"
#include "CGameOptions.h"
#include "Rendering/CCamera.h"

#include <gtest/gtest.h>

class CameraFixture : public WorldFixture
{
protected:
    explicit CameraFixture(int width = 40, int height = 40) : WorldFixture(width, height) {}

    void SetUp() override
    {
        WorldFixture::SetUp();
        CGameOptions* options = CGameOptions::GetSingleton();
        mSavedWidth = options->mWidth;
        mSavedHeight = options->mHeight;
        options->mWidth = 800;
        options->mHeight = 600;
        Quietly([&] { mCamera = CCamera::GetSingleton(); });
        Reset();
    }

    void TearDown() override
    {
        Reset();
        CGameOptions::GetSingleton()->mWidth = mSavedWidth;
        CGameOptions::GetSingleton()->mHeight = mSavedHeight;
        WorldFixture::TearDown();
    }

    // A view area half the view wide on every side lets the centre reach (0, 0).
    void Reset()
    {
        mCamera->StopCamera();
        mCamera->SetZoom(1.0f);
        mCamera->SetViewArea(50.0f, 50.0f, 50.0f, 50.0f);
        mCamera->SetPosition(sf::Vector2f(0.0f, 0.0f));
        mCamera->SetViewArea(0.0f, 0.0f, 100.0f, 100.0f);
    }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            mCamera->FrameStarted(0.025f);
    }

    CCamera* mCamera = nullptr;
    int mSavedWidth = 0;
    int mSavedHeight = 0;
};

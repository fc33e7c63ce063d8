// The map manager's hold on the scene index: it owns one, steps it in the
// frame, and keeps stepping it while frozen, in the pause menu and loading.
#include "Map/CMapManager.h"

#include "../Support/WorldFixture.h"

namespace {

class CMapManagerTest : public WorldFixture
{
};

TEST_F(CMapManagerTest, ItsFrameStepRefilesWhatMoved)
{
    CPhysical* p = Spawn(PHYSICAL_MONSTER, 5, 3);
    Map::CMapManager::GetSingleton()->FrameStarted(0.025f);
    EXPECT_EQ(p->GetSceneNode()->GetNodeId(), 30);
    EXPECT_EQ(mScene->GetPhysicalCount(PHYSICAL_MONSTER), 1);
}

TEST_F(CMapManagerTest, StepsDuringFreezePauseMenuAndLoading)
{
    Map::CMapManager* maps = Map::CMapManager::GetSingleton();
    EXPECT_FALSE(maps->FramesDuringPause(EPV_PAUSED));
    EXPECT_FALSE(maps->FramesDuringPause(EPV_CONSOLE));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_FROZEN));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_PAUSE_MENU));
    EXPECT_TRUE(maps->FramesDuringPause(EPV_LOADING));
}

}  // namespace

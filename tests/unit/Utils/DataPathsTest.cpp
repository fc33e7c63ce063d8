#include "Utils/DataPaths.h"

#include "../Support/ScratchDir.h"
#include "CGameOptions.h"

#include <gtest/gtest.h>

TEST(DataPaths, ModCopyFirstThenThePlainPath)
{
    ScratchDir root;
    ScopedWorkingDir inside(root.Path());
    root.Write("data/both.xml", "plain");
    root.Write("data/plain.xml", "plain");
    root.Write("mod/data/both.xml", "mod");
    root.Write("mod/data/modonly.xml", "mod");
    CGameOptions::mModDir = "mod/";  // the options' prefix is the resolver's
    EXPECT_EQ(DataPaths::ModDir(), "mod/");

    EXPECT_EQ(DataPaths::Candidates("data/both.xml"), (std::vector<std::string>{"mod/data/both.xml", "data/both.xml"}));
    EXPECT_EQ(DataPaths::Candidates("data/plain.xml"), (std::vector<std::string>{"data/plain.xml"}));
    EXPECT_EQ(DataPaths::FindOnDisk("data/both.xml"), "mod/data/both.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/modonly.xml"), "mod/data/modonly.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/plain.xml"), "data/plain.xml");
    EXPECT_EQ(DataPaths::FindOnDisk("data/none.xml"), "");  // left to the archive

    CGameOptions::mModDir.clear();
    EXPECT_EQ(DataPaths::FindOnDisk("data/modonly.xml"), "");
}

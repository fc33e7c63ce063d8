// Quest items: duplicates, removing the first match only, keeping the order.
#include "Logic/CEquipment.h"

#include <gtest/gtest.h>

namespace {

// Checks the shared list of held items through its add, remove and contains calls. Both tests work
// on the one CEquipment instance, so it is emptied before and after each of them and no item
// reaches the next.
class CEquipmentTest : public ::testing::Test
{
protected:
    void SetUp() override { CEquipment::GetSingleton()->Clear(); }
    void TearDown() override { CEquipment::GetSingleton()->Clear(); }
    CEquipment* mItems = CEquipment::GetSingleton();
};

}  // namespace

TEST_F(CEquipmentTest, ADuplicateStaysHeldAfterOneRemoval)
{
    mItems->AddItem(L"key", L"Old key");
    mItems->AddItem(L"key", L"Old key");
    mItems->RemoveItem(L"key");
    EXPECT_TRUE(mItems->ContainsItem(L"key"));
    mItems->RemoveItem(L"key");
    EXPECT_FALSE(mItems->ContainsItem(L"key"));
}

TEST_F(CEquipmentTest, RemovingKeepsTheOrderAndIgnoresUnknownIds)
{
    mItems->AddItem(L"a", L"A");
    mItems->AddItem(L"b", L"B");
    mItems->AddItem(L"c", L"C");
    // "B" is the second item's name, not its id, so this call must remove nothing.
    mItems->RemoveItem(L"B");
    mItems->RemoveItem(L"b");
    ASSERT_EQ(mItems->GetItems().size(), 2u);
    EXPECT_EQ(mItems->GetItems()[0].mId, L"a");
    EXPECT_EQ(mItems->GetItems()[1].mId, L"c");
}

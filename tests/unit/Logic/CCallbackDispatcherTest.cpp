// Death callbacks: registration order, and a callee that goes away taking
// every one of its records with it.
#include "Logic/CCallbackDispatcher.h"

#include <gtest/gtest.h>
#include <string>

namespace {

void Append(CPhysical*, void* callee, void* data)
{
    *static_cast<std::string*>(callee) += *static_cast<const char*>(data);
}

TEST(CCallbackDispatcherTest, CallbacksRunInOrderAndACalleeLeavesWhole)
{
    CCallbackDispatcher dispatcher(nullptr);
    std::string first, second;
    char a = 'a', b = 'b', c = 'c';
    dispatcher.RegisterEventDeath(&Append, &first, &a);
    dispatcher.RegisterEventDeath(&Append, &second, &b);
    dispatcher.RegisterEventDeath(&Append, &first, &c);
    dispatcher.Dispatch();
    EXPECT_EQ(first, "ac");
    EXPECT_EQ(second, "b");

    dispatcher.UnregisterCallee(&first);
    EXPECT_EQ(dispatcher.GetCount(), 1u);
    dispatcher.Dispatch();
    EXPECT_EQ(first, "ac");
    EXPECT_EQ(second, "bb");
}

}  // namespace

/*
 * Keeps a list of registered functions and calls each with the owner and its own callee and data.
 */
#include "Logic/CCallbackDispatcher.h"

#include <algorithm>

void CCallbackDispatcher::RegisterEventDeath(Callback function, void* callee, void* data)
{
    mFuncs.push_back(SRegisteredFunc{function, callee, data});
}

void CCallbackDispatcher::UnregisterCallee(void* callee)
{
    mFuncs.erase(std::remove_if(mFuncs.begin(), mFuncs.end(),
                                [callee](const SRegisteredFunc& f) { return f.callee == callee; }),
                 mFuncs.end());
}

void CCallbackDispatcher::Dispatch()
{
    // A callback may unregister others; walk a copy.
    std::vector<SRegisteredFunc> funcs = mFuncs;
    // A record unregistered during this walk still runs in it, and one added meanwhile waits for
    // the next Dispatch.
    for (SRegisteredFunc& record : funcs)
        ExecuteCallback(record);
}

void CCallbackDispatcher::ExecuteCallback(SRegisteredFunc& record)
{
    if (record.function)
        record.function(mOwner, record.callee, record.data);
}

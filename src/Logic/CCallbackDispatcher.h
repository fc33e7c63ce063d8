// The death callbacks of an actor or a detector: functions its destructor runs
// (not its death), through which lairs count their monsters. Owned by the
// object it reports on; callees are not owned.
#pragma once

#include <cstddef>
#include <vector>

class CPhysical;

class CCallbackDispatcher
{
public:
    typedef void (*Callback)(CPhysical* owner, void* callee, void* data);

    struct SRegisteredFunc
    {
        Callback function;
        void* callee;
        void* data;
    };

    explicit CCallbackDispatcher(CPhysical* owner) : mOwner(owner) {}

    // The same callee may register any number of times.
    void RegisterEventDeath(Callback function, void* callee, void* data);
    // Every record of that callee goes; the rest keep their order.
    void UnregisterCallee(void* callee);
    // In registration order.
    void Dispatch();
    void ExecuteCallback(SRegisteredFunc& record);
    void Clear() { mFuncs.clear(); }

    std::size_t GetCount() const { return mFuncs.size(); }

private:
    CPhysical* mOwner;
    std::vector<SRegisteredFunc> mFuncs;
};

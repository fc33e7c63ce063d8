// Base of every singleton: the start-up hook that runs once the singleton can
// be looked up, and the exit hook that the singleton cleaner calls.
#pragma once

class CCleanupable
{
public:
    // Runs after the outermost singleton construction in progress has finished,
    // in order of creation; start-up work that reaches singletons which may ask
    // for this one again belongs here, not in the constructor.
    virtual void OnCreated() {}
    virtual void Cleanup() {}
    virtual ~CCleanupable() {}
};

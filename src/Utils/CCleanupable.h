// Base of every singleton: the exit hook that the singleton cleaner calls.
#pragma once

class CCleanupable
{
public:
    virtual void Cleanup() {}
    virtual ~CCleanupable() {}
};

// An animation named by data and looked up on first use, so that reading the
// data (the data check does) needs no animation manager and with it no game.
// Held by the templates that name animations.
#pragma once

#include <string>

struct SAnimation;

class CAnimationRef
{
public:
    CAnimationRef& operator=(const std::string& name);
    // Null for no name or a name the animations file lacks.
    SAnimation* Get() const;
    const std::string& GetName() const { return mName; }

private:
    std::string mName;
    mutable SAnimation* mAnimation = nullptr;
    mutable bool mResolved = false;
};

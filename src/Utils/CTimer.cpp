/*
 * The clock starts as a member, so the time printed spans the object's lifetime.
 */
#include "Utils/CTimer.h"

#include <cstdio>

CTimer::CTimer(const std::string& label) : mLabel(label)
{
    fprintf(stderr, "%s started\n", mLabel.c_str());
}

CTimer::~CTimer()
{
    fprintf(stderr, "%s %fs\n", mLabel.c_str(), mClock.getElapsedTime().asSeconds());
}

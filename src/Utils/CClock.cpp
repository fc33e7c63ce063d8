/*
 * Each update restarts the stopwatch, so the time since the previous one feeds both total and
 * frame rate.
 */
#include "Utils/CClock.h"

#include <ctime>

CClock::CClock() : mTotalTime(0.0f), mFrameRate(0.0f), mFrameCount(0) {}

void CClock::Update()
{
    static float elapsed;
    elapsed = mStopwatch.restart().asSeconds();
    mTotalTime += elapsed;
    ++mFrameCount;
    mFrameRate = 1.0f / elapsed;
}

const char* CClock::GenerateTimestamp()
{
    static char buffer[15];
    static struct tm* brokenDown;
    time_t now = time(nullptr);
    brokenDown = localtime(&now);
    // Fourteen digits and the closing null fill the 15 bytes exactly.
    strftime(buffer, sizeof(buffer), "%Y%m%d%H%M%S", brokenDown);
    return buffer;
}

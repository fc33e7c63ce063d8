// Standard error of a stretch of test code, through GoogleTest's capture. It
// allows one capture at a time and aborts the run on a second, so a capture
// that an assertion leaves early is ended when the object goes.
#pragma once

#include <gtest/gtest.h>
#include <string>
#include <utility>

class StderrCapture
{
public:
    StderrCapture() { testing::internal::CaptureStderr(); }
    ~StderrCapture()
    {
        if (mRunning)
            testing::internal::GetCapturedStderr();
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // What was printed since the capture began; ends it (later calls give "").
    std::string Take()
    {
        if (!mRunning)
            return std::string();
        mRunning = false;
        return testing::internal::GetCapturedStderr();
    }

private:
    bool mRunning = true;
};

// What the action prints on standard error.
template <typename Action>
std::string StderrOf(Action&& action)
{
    StderrCapture capture;
    std::forward<Action>(action)();
    return capture.Take();
}

// Runs the action with its standard error kept out of the test's output.
template <typename Action>
void Quietly(Action&& action)
{
    StderrOf(std::forward<Action>(action));
}

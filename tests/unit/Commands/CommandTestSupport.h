// Shared by the interpreter's tests: a recording command, console capture and
// a fixture with the recording command registered.
#pragma once

#include "../Support/ScratchDir.h"

#include "Commands/CCommands.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// "test-record" stores its arguments joined by blanks, one entry per call.
std::vector<std::wstring>& RecordedCalls();

// The lines that the action printed on standard error (the console's echo).
std::vector<std::string> ConsoleLines(const std::function<void()>& action);

class CCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override;

    void Run(const std::wstring& line) { mCommands->ParseCommand(line); }
    void Step(int steps = 1);

    CCommands* mCommands = nullptr;
};


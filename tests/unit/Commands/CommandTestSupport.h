// Shared by the interpreter's tests: a recording command, console capture and
// a fixture that leaves the interpreter without open or running blocks.
#pragma once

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
    void TearDown() override;

    void Run(const std::wstring& line) { mCommands->ParseCommand(line); }
    void Step(int steps = 1);

    CCommands* mCommands = nullptr;
};

// A scratch directory for script files, removed with the object.
class CScratchDir
{
public:
    CScratchDir();
    ~CScratchDir();
    std::string Write(const std::string& name, const std::string& content) const;
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

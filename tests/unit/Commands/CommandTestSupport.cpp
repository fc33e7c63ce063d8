/*
 * Gives the interpreter's tests a prepared interpreter and two ways to observe it: a command that
 * records its arguments, and the lines an action prints on standard error. SetUp must run first,
 * as it fetches the interpreter, registers the recorder and empties the record. Lines parsed
 * afterwards reach the recorder, whose entries tests read through the shared list.
 */
#include "CommandTestSupport.h"

#include "../Support/StderrCapture.h"
#include "CTimeManipulator.h"
#include "Console/CConsole.h"
#include "GUI/Localization/CLocalizator.h"
#include "Logic/CLogic.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void CommandTestRecord(size_t argc, const std::vector<std::wstring>& argv)
{
    std::wstring joined;
    // Starts at 1 to leave out the command's own name; a call without arguments still adds an
    // empty entry.
    for (size_t i = 1; i < argc; ++i)
        joined += (i > 1 ? L" " : L"") + argv[i];
    RecordedCalls().push_back(joined);
}

}  // namespace

std::vector<std::wstring>& RecordedCalls()
{
    static std::vector<std::wstring> calls;
    return calls;
}

std::vector<std::string> ConsoleLines(const std::function<void()>& action)
{
    std::istringstream text(StderrOf([&] { action(); }));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    return lines;
}

void CCommandsTest::SetUp()
{
    // Made before any capture, so their construction traces stay out of it.
    CConsole::GetSingleton();
    CLocalizator::GetSingleton();
    CTimeManipulator::GetSingleton();
    CLogic::GetSingleton();
    // Every test starts with a new interpreter, which needs the command again.
    mCommands = CCommands::GetSingleton();
    mCommands->RegisterCommand(L"test-record", "$MAN_TEST_RECORD", CommandTestRecord);
    // The list is static and outlives each test.
    RecordedCalls().clear();
}

void CCommandsTest::Step(int steps)
{
    for (int i = 0; i < steps; ++i)
        mCommands->FrameStarted(0.025f);
}


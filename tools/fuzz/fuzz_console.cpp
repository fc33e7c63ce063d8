// Splits arbitrary lines into console words, fills in variables and runs them
// through the interpreter as the arguments of a command that only counts them,
// so no line can quit the game, write files or open a block that would run later.
#include "Commands/CCommands.h"
#include "WorldFuzz.h"

#include <sstream>
#include <string>

namespace {
size_t gWords = 0;

void CountWords(size_t argc, const std::vector<std::wstring>&)
{
    gWords += argc;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WorldFuzz::Start();
    CCommands* commands = CCommands::GetSingleton();
    static bool registered = false;
    if (!registered) {
        commands->RegisterCommand(L"fuzz-count", "$MAN_HELP", CountWords);
        registered = true;
    }
    std::wstring text;
    for (size_t i = 0; i < size; ++i)
        text += static_cast<wchar_t>(data[i]);
    const CCommands::Variables variables{{L"x", L"$x"}, {L"name", text.substr(0, 16)}};
    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        std::vector<std::wstring> words = CCommands::SplitWords(line);
        CCommands::InsertEnvironmentVariables(words, variables);
        commands->ParseCommand(L"fuzz-count " + line, variables);
    }
    return 0;
}

/*
 * Runs console lines, at once or from blocks that play out over the game's steps. A line is
 * trimmed, split into words and then, in this order, opens or closes a block, is recorded into the
 * open one, sets a delay, or is run by DoCommand after its variables are put in. A closed block
 * joins mRunningBlocks, and FrameStarted feeds its lines back through the same parser until a
 * delay stops it. Lines from save games run under mRunningSaveGame, which blocks inherit, and what
 * they write or print is charged to one byte bound.
 */
#include "Commands/CCommands.h"

#include "Utils/ConsoleQuoting.h"
#include "Commands/MapCommands.h"
#include "Commands/MiscCommands.h"
#include "Console/CConsole.h"
#include "GUI/Localization/CLocalizator.h"
#include "Utils/FileUtils.h"
#include "Utils/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::wstring TrimLine(const std::wstring& line)
{
    const wchar_t* blanks = L" \t\n\r";
    size_t first = line.find_first_not_of(blanks);
    if (first == std::wstring::npos)
        return std::wstring();
    size_t last = line.find_last_not_of(blanks);
    return line.substr(first, last - first + 1);
}

bool IsSingleWord(const std::vector<std::wstring>& words, const wchar_t* word)
{
    return words.size() == 1 && words[0] == word;
}

// How far the logs (standard output and error) reach; -1 when neither is a file.
off_t LogLength()
{
    // Moving by 0 only asks for the position and fails on a pipe. With output on a pipe and errors
    // in a file at 500, the sum is 0 + 500.
    const off_t out = lseek(STDOUT_FILENO, 0, SEEK_CUR);
    const off_t err = lseek(STDERR_FILENO, 0, SEEK_CUR);
    return out < 0 && err < 0 ? -1 : std::max<off_t>(out, 0) + std::max<off_t>(err, 0);
}

}  // namespace

// The first command of a name wins in FindCommand, so what is registered here can't be replaced by
// a table added later.
CCommands::CCommands() : mNestingDepth(0)
{
    fprintf(stderr, "CCommands::CCommands()\n");
    RegisterCommand(L"help", "$MAN_HELP", CommandHelp);
    RegisterCommand(L"man", "$MAN_MAN", CommandHelp);
    RegisterCommand(L"delay", "$MAN_DELAY", CommandDelay);
    RegisterCommands(MiscCommands);
    RegisterCommands(MapCommands);
    mListening.ListenToFrames(this);
}

CCommands::~CCommands()
{
    fprintf(stderr, "CCommands::~CCommands()\n");
}

// Keeps the pointers, not copies of the text, so name and help key must outlive this object;
// string literals do.
void CCommands::RegisterCommand(const wchar_t* name, const char* helpKey, CommandFunction handler)
{
    mCommands.push_back(SCommandPair{name, helpKey, handler});
}

// Rows are copied until one has a null name; a table without that last row would be read past its
// end.
void CCommands::RegisterCommands(SCommandPair* table)
{
    for (SCommandPair* row = table; row->mName; ++row)
        mCommands.push_back(*row);
}

void CCommands::ParseCommand(const std::wstring& line)
{
    ParseCommandFromBlock(line, nullptr, Variables());
}

void CCommands::ParseCommand(const std::wstring& line, const Variables& variables)
{
    ParseCommandFromBlock(line, nullptr, variables);
}

// Only spaces part words here; a tab within the line stays in its word. The line say "a b" c"d
// gives three words: say, a b and c"d.
std::vector<std::wstring> CCommands::SplitWords(const std::wstring& line)
{
    std::vector<std::wstring> words;
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == L' ') {
            ++pos;
            continue;
        }
        // Only a quote that starts a word opens a quoted word; it ends at the
        // next unescaped quote, or with the line when there is none.
        if (line[pos] == L'"') {
            words.push_back(ConsoleQuoting::ReadQuoted(line, pos, pos));
            continue;
        }
        size_t end = line.find(L' ', pos);
        if (end == std::wstring::npos)
            end = line.size();
        words.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return words;
}

// The block is the running one the line came from, or null for a line given directly; only with a
// block can delay hold anything. Brackets are tested before recording, or a block could never be
// closed.
void CCommands::ParseCommandFromBlock(const std::wstring& line, CCommandBlock* block, const Variables& variables)
{
    const std::wstring trimmed = TrimLine(line);
    std::vector<std::wstring> words = SplitWords(trimmed);

    if (IsSingleWord(words, L"[")) {
        OpenBlock();
        return;
    }
    if (IsSingleWord(words, L"]")) {
        CloseBlock(variables);
        return;
    }
    if (mRecordingBlock) {
        // Stored as written: variables go in when the block runs, with the values given at its
        // closing bracket.
        mRecordingBlock->mLines.push_back(trimmed);
        mRecordingBlock->mRestricted = mRecordingBlock->mRestricted || mRunningSaveGame;
        return;
    }
    if (block && mNestingDepth == 0 && !words.empty() && words[0] == L"delay") {
        ReadDelay(words, *block);
        return;
    }
    // Done after splitting, so a value with spaces stays one argument. A block's delay has been
    // read by now, so its time must be written as a number.
    if (!variables.empty())
        InsertEnvironmentVariables(words, variables);
    DoCommand(words.size(), words);
}

void CCommands::OpenBlock()
{
    if (!mRecordingBlock)
        mRecordingBlock = std::make_unique<CCommandBlock>();
    mRecordingBlock->mRestricted = mRecordingBlock->mRestricted || mRunningSaveGame;
    ++mNestingDepth;
}

// Two opening brackets give depth 2; the first closing one lowers it to 1, and the second hands
// the whole block on.
void CCommands::CloseBlock(const Variables& variables)
{
    // An inner "]" only counts: its lines stay in the outermost block.
    if (mNestingDepth >= 2) {
        --mNestingDepth;
        return;
    }
    if (!mRecordingBlock) {
        CConsole::GetSingleton()->Printf(L"ERROR: found unmatched ']'");
        return;
    }
    CloseRecordingBlock(variables);
}

void CCommands::CloseRecordingBlock(const Variables& variables)
{
    if (!mRecordingBlock)
        return;
    mNestingDepth = 0;
    const bool restricted = mRecordingBlock->mRestricted;
    // The limit holds for each kind apart, so blocks from save games can't take the places of the
    // others.
    const auto sameKind = [restricted](const std::unique_ptr<CCommandBlock>& running) {
        return running->mRestricted == restricted;
    };
    if (static_cast<size_t>(std::count_if(mRunningBlocks.begin(), mRunningBlocks.end(), sameKind)) >=
        MAX_RUNNING_BLOCKS) {
        mRecordingBlock.reset();
        if (!mRefusalReported[restricted])
            CConsole::GetSingleton()->Printf(L"ERROR: %zu blocks %lsrun already; more are refused",
                                             MAX_RUNNING_BLOCKS, restricted ? L"of restricted files " : L"");
        mRefusalReported[restricted] = true;
        return;
    }
    mRecordingBlock->mVariables = variables;
    mRunningBlocks.push_back(std::move(mRecordingBlock));
}

// Ends every block but the one whose line asked for it: that one is still being run by
// RunBlockLines and goes on with its next line.
void CCommands::EndRunningBlocks()
{
    mRecordingBlock.reset();
    mNestingDepth = 0;
    // The others may be in the middle of the step's walk over the blocks: they
    // live until the next step.
    std::vector<std::unique_ptr<CCommandBlock>> running;
    for (std::unique_ptr<CCommandBlock>& block : mRunningBlocks) {
        if (block.get() == mCurrentBlock) {
            running.push_back(std::move(block));
            continue;
        }
        block->mNextLine = static_cast<uint32_t>(block->mLines.size());
        mEndedBlocks.push_back(std::move(block));
    }
    mRunningBlocks = std::move(running);
    // Tells a FrameStarted in progress that its index and count no longer fit the list.
    ++mEndings;
    mRefusalReported[0] = mRefusalReported[1] = false;
}

void CCommands::ReadDelay(const std::vector<std::wstring>& words, CCommandBlock& block)
{
    CConsole* console = CConsole::GetSingleton();
    if (words.size() != 2) {
        console->Printf(L"usage: delay time; usable only from a block");
        return;
    }
    // An infinite wait would hold the block for ever, and a NaN or negative
    // one would cancel the delays after it.
    float seconds = 0.0f;
    // The format takes the number at the front, so 1.5s counts as 1.5, and infinity and NaN, which
    // it also reads, are turned away after it.
    if (swscanf(words[1].c_str(), L"%f", &seconds) == 1 && std::isfinite(seconds) && seconds >= 0.0f)
        block.mDelay += seconds;
    else
        console->Printf(L"usage: delay time; unable to parse time value");
}

void CCommands::InsertEnvironmentVariables(std::vector<std::wstring>& words, const Variables& variables)
{
    for (std::wstring& word : words) {
        Variables::const_iterator found = variables.find(word);
        if (found != variables.end())
            word = found->second;
    }
}

const CCommands::SCommandPair* CCommands::FindCommand(const std::wstring& name) const
{
    for (const SCommandPair& command : mCommands) {
        if (name == command.mName)
            return &command;
    }
    return nullptr;
}

// The depth counter is for commands that run commands, as help does: the inner call first charges
// what the outer one printed so far, and only the outermost puts the streams back.
void CCommands::DoCommand(size_t argc, const std::vector<std::wstring>& argv)
{
    argc = std::min(argc, argv.size());
    if (argc == 0)
        return;
    if (!mRunningSaveGame) {
        RunCommand(argc, argv);
        return;
    }
    // What restricted lines print lands in the logs: it counts to their bound,
    // and once the bound is spent their output goes nowhere.
    if (mRestrictedDepth++ == 0)
        mPrintedMark = LogLength();
    else
        CountPrinted(argv[0]);
    if (mRestrictedBytes >= MAX_RESTRICTED_WRITE_BYTES && mSavedOutput[0] < 0) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // Flushed before the switch so that text still in the buffers reaches the logs.
        fflush(stdout);
        fflush(stderr);
        for (int i = 0; nowhere >= 0 && i < 2; ++i) {
            mSavedOutput[i] = fcntl(STDOUT_FILENO + i, F_DUPFD_CLOEXEC, 3);
            dup2(nowhere, STDOUT_FILENO + i);
        }
        if (nowhere >= 0)
            close(nowhere);
    }
    RunCommand(argc, argv);
    CountPrinted(argv[0]);
    if (--mRestrictedDepth == 0 && mSavedOutput[0] >= 0) {
        // Flushed first again, so that what was printed past the bound goes to /dev/null and not
        // to the restored log.
        fflush(stdout);
        fflush(stderr);
        for (int i = 0; i < 2; ++i) {
            if (mSavedOutput[i] >= 0) {
                dup2(mSavedOutput[i], STDOUT_FILENO + i);
                close(mSavedOutput[i]);
            }
            mSavedOutput[i] = -1;
        }
    }
}

// Charges the growth of the logs since the mark: from 1000 to 1300 costs 300 bytes. The answer is
// dropped because the text is already out; a refusal shows in the next restricted command, whose
// output is cut off.
void CCommands::CountPrinted(const std::wstring& command)
{
    const off_t now = LogLength();
    if (mPrintedMark >= 0 && now > mPrintedMark && mSavedOutput[0] < 0)
        AllowsWritingBytes(command, static_cast<uint64_t>(now - mPrintedMark));
    mPrintedMark = LogLength();
}

void CCommands::RunCommand(size_t argc, const std::vector<std::wstring>& argv)
{
    if (const SCommandPair* command = FindCommand(argv[0])) {
        if (argc >= 2 && (argv[1] == L"?" || argv[1] == L"--help"))
            PrintHelp(*command);
        else
            command->mHandler(argc, argv);
        return;
    }
    if (argv[0].empty() || argv[0][0] != L'#')
        CConsole::GetSingleton()->Printf(L"Unrecognized command: %ls", argv[0].c_str());
}

void CCommands::PrintHelp(const SCommandPair& command) const
{
    const std::wstring text = CLocalizator::GetSingleton()->Localize(command.mHelpKey ? command.mHelpKey : "");
    if (text == L"???")
        CConsole::GetSingleton()->Printf(L"This command has no mercy nor help page.");
    else
        CConsole::GetSingleton()->Printf(L"%ls", text.c_str());
}

void CCommands::CommandHelp(size_t argc, const std::vector<std::wstring>& argv)
{
    CCommands* commands = GetSingleton();
    if (argc >= 2) {
        commands->DoCommand(2, {argv[1], L"?"});
        return;
    }
    CConsole* console = CConsole::GetSingleton();
    console->Printf(L"Printing commands:");
    const size_t width = console->GetWidth();
    std::wstring line;
    for (const SCommandPair& command : commands->mCommands) {
        const std::wstring entry = std::wstring(command.mName) + L" ";
        // With a width of 10, help and man fill 9 columns with their blanks, and delay with 6 more
        // starts a new line. An empty line is not printed ahead of a name wider than the console.
        if (!line.empty() && line.size() + entry.size() > width) {
            console->Printf(L"%ls", line.c_str());
            line.clear();
        }
        line += entry;
    }
    if (!line.empty())
        console->Printf(L"%ls", line.c_str());
}

void CCommands::CommandDelay(size_t, const std::vector<std::wstring>&)
{
    CConsole::GetSingleton()->Printf(L"usage: delay time; usable only from a block");
}

void CCommands::FrameStarted(float step)
{
    // Only the blocks running when the step began: one closed by a line of
    // this step is appended and starts at the next step, so a block that
    // appends itself again cannot hold the frame for ever.
    mEndedBlocks.clear();
    const unsigned endings = mEndings;
    size_t unvisited = mRunningBlocks.size();
    for (size_t i = 0; unvisited > 0; --unvisited) {
        // The pointer stays valid when a line appends a block and the list moves, since the list
        // holds only owners.
        CCommandBlock* block = mRunningBlocks[i].get();
        // A delay of 0.5 with steps of 0.2 runs out at the third step, at -0.1; the reset to 0
        // drops that remainder.
        block->mDelay -= step;
        if (block->mDelay <= 0.0f) {
            block->mDelay = 0.0f;
            RunBlockLines(*block);
        }
        // A line ended every other block: those that run now are its own and
        // the ones made since, which go on at the next step.
        if (mEndings != endings)
            break;
        if (block->mNextLine >= block->mLines.size())
            mRunningBlocks.erase(mRunningBlocks.begin() + i);
        else
            ++i;
    }
    if (mRunningBlocks.empty())
        mRefusalReported[0] = mRefusalReported[1] = false;
}

void CCommands::RunBlockLines(CCommandBlock& block)
{
    // The block may run long after its file was read, so the restriction is brought back from the
    // block.
    CRestrictedScope restricted(block.mRestricted);
    CCommandBlock* const outer = mCurrentBlock;
    mCurrentBlock = &block;
    while (block.mNextLine < block.mLines.size()) {
        const std::wstring line = block.mLines[block.mNextLine];
        ParseCommandFromBlock(line, &block, block.mVariables);
        ++block.mNextLine;
        if (block.mDelay > 0.0f)
            break;
    }
    mCurrentBlock = outer;
}

// Can only add the restriction: inside a save game an unrestricted block stays restricted.
CCommands::CRestrictedScope::CRestrictedScope(bool restrict) : mWas(CCommands::GetSingleton()->IsRunningSaveGame())
{
    CCommands::GetSingleton()->SetRunningSaveGame(mWas || restrict);
}

CCommands::CRestrictedScope::~CRestrictedScope()
{
    CCommands::GetSingleton()->SetRunningSaveGame(mWas);
}

CCommands::CWriteScope::CWriteScope(const std::wstring& command, const std::string& path)
    : mAllowed(GetSingleton()->AllowsWritingTo(command, path))
{
    CCommands* commands = GetSingleton();
    // The callbacks charge bytes to the bound and give them back; without a save game there is
    // nothing to count.
    if (mAllowed && commands->IsRunningSaveGame())
        mRule.emplace([commands, command](uint64_t bytes) { return commands->AllowsWritingBytes(command, bytes); },
                      [commands](uint64_t bytes) { commands->ReturnWrittenBytes(bytes); });
}

bool CCommands::AllowsWritingTo(const std::wstring& command, const std::string& path)
{
    if (!mRunningSaveGame)
        return true;
    // Spelt below the user directory, as the writer will walk it: any other
    // spelling (/proc/self/root, a link to the home) could lead elsewhere,
    // and so may a link below it.
    if (!SafeFile::IsBelowUserDir(path) || SafeFile::PassesLinkBelowUserDir(path)) {
        CConsole::GetSingleton()->Printf(L"ERROR: %ls: a save game may not write to `%s' (outside the user directory)",
                                         command.c_str(), path.c_str());
        return false;
    }
    if (SafeFile::HoldsWhatRestrictedMayNotReplace(path)) {
        CConsole::GetSingleton()->Printf(L"ERROR: %ls: a save game may not replace `%s', which no save game made",
                                         command.c_str(), path.c_str());
        return false;
    }
    // Asking for 0 bytes charges nothing but is refused once the bound is spent, before the writer
    // starts.
    return AllowsWritingBytes(command, 0);
}

bool CCommands::AllowsWritingBytes(const std::wstring& command, uint64_t bytes)
{
    if (!mRunningSaveGame)
        return true;
    // Compared with what is left, since adding first could overflow. With a bound of 100 and 90
    // used, 10 more is allowed; after that even 0 is refused.
    if (mRestrictedBytes < MAX_RESTRICTED_WRITE_BYTES && bytes <= MAX_RESTRICTED_WRITE_BYTES - mRestrictedBytes) {
        mRestrictedBytes += bytes;
        return true;
    }
    if (!mWriteBoundReported)
        CConsole::GetSingleton()->Printf(L"ERROR: %ls: saves and shared maps may write %llu MB in all, what they print "
                                         L"included; no more is written or printed until a new game or a load",
                                         command.c_str(),
                                         static_cast<unsigned long long>(MAX_RESTRICTED_WRITE_BYTES >> 20));
    mWriteBoundReported = true;
    // As the line says: once refused, nothing more, however small.
    mRestrictedBytes = MAX_RESTRICTED_WRITE_BYTES;
    return false;
}

void CCommands::ReturnWrittenBytes(uint64_t bytes)
{
    // Giving back more than was charged stops at 0 instead of wrapping round.
    mRestrictedBytes -= std::min(bytes, mRestrictedBytes);
}

void CCommands::ForgetWrittenBytes()
{
    // A save game's own lines can't clear their bound.
    if (mRunningSaveGame)
        return;
    mRestrictedBytes = 0;
    mWriteBoundReported = false;
}

// The console-language interpreter: splits a line into words and runs the
// handler registered under its first word. Lines between "[" and "]" are
// recorded as a block that runs over the following logic steps and may wait
// with "delay". Owns the recording block and the running blocks.
#pragma once

#include "CListenerRegistration.h"
#include "IFrameListener.h"
#include "Utils/CSingleton.h"
#include "Utils/SafeFile.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// Argument 0 is the command's own name; argc counts it too.
typedef void (*CommandFunction)(size_t argc, const std::vector<std::wstring>& argv);

class CCommands : public CSingleton<CCommands>, public IFrameListener
{
public:
    typedef std::map<std::wstring, std::wstring> Variables;

    // Blocks that may run at once: a block that runs its own script twice
    // doubles them every step, which the nesting depth does not see. The
    // player's blocks and those of restricted files are counted apart, so a
    // save cannot take the places of the player's own.
    static constexpr size_t MAX_RUNNING_BLOCKS = 256;

    // One row of a command table; a row with a null name ends the table.
    struct SCommandPair
    {
        const wchar_t* mName;
        const char* mHelpKey;  // "$MAN_" + the name in capitals, hyphens as underscores
        CommandFunction mHandler;
    };

    class CCommandBlock
    {
    public:
        std::vector<std::wstring> mLines;  // trimmed, in the order received
        float mDelay = 0.0f;               // seconds still to wait before the next line
        uint32_t mNextLine = 0;
        Variables mVariables;  // the caller's, copied at the closing "]"
        bool mRestricted = false;  // recorded from a save game: runs with its writing kept in
    };

    // Keeps file-writing commands inside the user directory while a save game
    // or another data script runs; nested scopes restore the outer setting.
    class CRestrictedScope
    {
    public:
        explicit CRestrictedScope(bool restrict = true);
        ~CRestrictedScope();
        CRestrictedScope(const CRestrictedScope&) = delete;
        CRestrictedScope& operator=(const CRestrictedScope&) = delete;

    private:
        bool mWas;
    };

    // Held by a command around its writer. While a restricted line runs,
    // the target must be spelt below the user directory and hold nothing
    // restricted lines did not make, and the writer keeps SafeFile's
    // Restricted rule, charging every byte to the bound before it lands.
    // The player's own lines write where he says.
    class CWriteScope
    {
    public:
        CWriteScope(const std::wstring& command, const std::string& path);
        CWriteScope(const CWriteScope&) = delete;
        CWriteScope& operator=(const CWriteScope&) = delete;
        bool Allowed() const { return mAllowed; }

    private:
        bool mAllowed;
        std::optional<SafeFile::Restricted> mRule;
    };

    CCommands();
    ~CCommands() override;

    void RegisterCommand(const wchar_t* name, const char* helpKey, CommandFunction handler);
    void RegisterCommands(SCommandPair* table);

    void ParseCommand(const std::wstring& line);
    void ParseCommand(const std::wstring& line, const Variables& variables);
    // block: the running block the line comes from, null for a line from outside.
    void ParseCommandFromBlock(const std::wstring& line, CCommandBlock* block, const Variables& variables);
    void DoCommand(size_t argc, const std::vector<std::wstring>& argv);
    static void InsertEnvironmentVariables(std::vector<std::wstring>& words, const Variables& variables);
    static std::vector<std::wstring> SplitWords(const std::wstring& line);

    void FrameStarted(float step) override;
    // Scripts also run while the game is paused, frozen or loading.
    bool FramesDuringPause(EPauseVariant) override { return true; }

    static void CommandHelp(size_t argc, const std::vector<std::wstring>& argv);
    static void CommandDelay(size_t argc, const std::vector<std::wstring>& argv);

    // Every registered command in registration order (help listing, completion).
    const std::vector<SCommandPair>& GetCommands() const { return mCommands; }
    bool IsRecordingBlock() const { return mRecordingBlock != nullptr; }
    // Closes the recording block however deep its nesting, as its last "]" would.
    void CloseRecordingBlock(const Variables& variables);
    size_t GetRunningBlockCount() const { return mRunningBlocks.size(); }
    // Ends every waiting and recording block: what a game left waiting must
    // not run in the next one (a new game, a load, the main menu). The block
    // whose line asks for it goes on: its next lines belong to what it began.
    void EndRunningBlocks();

    // Set by whoever runs a save game or other data script for as long as it
    // runs (CRestrictedScope): its file-writing commands then stay inside the
    // user directory, and so do those of the blocks it records.
    void SetRunningSaveGame(bool running) { mRunningSaveGame = running; }
    bool IsRunningSaveGame() const { return mRunningSaveGame; }
    // False, with a line on the console, when a save game asks the command to
    // write to a path not spelt below the user directory, or to replace what
    // restricted lines did not make, or when they have written all they may.
    bool AllowsWritingTo(const std::wstring& command, const std::string& path);
    // What the lines of restricted files (a save, a shared map) may write in
    // all, what they print included, until the player's own new game, load or
    // main menu: a small save pack must neither fill the disk nor the log.
    static constexpr uint64_t MAX_RESTRICTED_WRITE_BYTES = uint64_t(64) << 20;
    // While restricted: false, with one line until the count is forgotten,
    // when the bytes would pass the bound; otherwise they are counted.
    bool AllowsWritingBytes(const std::wstring& command, uint64_t bytes);
    // Gives back bytes charged ahead that a write did not use.
    void ReturnWrittenBytes(uint64_t bytes);
    // Only from the player's own lines: a restricted line that starts a new
    // game or goes to the main menu keeps the count.
    void ForgetWrittenBytes();

private:
    const SCommandPair* FindCommand(const std::wstring& name) const;
    void PrintHelp(const SCommandPair& command) const;
    void OpenBlock();
    void CloseBlock(const Variables& variables);
    static void ReadDelay(const std::vector<std::wstring>& words, CCommandBlock& block);
    void RunBlockLines(CCommandBlock& block);
    void RunCommand(size_t argc, const std::vector<std::wstring>& argv);
    void CountPrinted(const std::wstring& command);

    std::vector<SCommandPair> mCommands;
    std::vector<std::unique_ptr<CCommandBlock>> mRunningBlocks;
    // Ended while a line of one of them ran: kept alive until the next step.
    std::vector<std::unique_ptr<CCommandBlock>> mEndedBlocks;
    unsigned mEndings = 0;
    CCommandBlock* mCurrentBlock = nullptr;
    std::unique_ptr<CCommandBlock> mRecordingBlock;
    int mNestingDepth;
    bool mRunningSaveGame = false;
    uint64_t mRestrictedBytes = 0;
    bool mWriteBoundReported = false;
    // The logs' length last seen while restricted lines ran; -1 where they
    // are no files. Past the bound their output goes to /dev/null, the logs
    // kept in mSavedOutput until the outermost restricted line ends.
    off_t mPrintedMark = -1;
    int mRestrictedDepth = 0;
    int mSavedOutput[2] = {-1, -1};
    // A refused block was reported, per kind (the player's, restricted);
    // quiet until no block runs any more.
    bool mRefusalReported[2] = {false, false};
    CListenerRegistration mListening;
};

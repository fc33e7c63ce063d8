// One expression of a data file, compiled and run by muParser over the shared
// cells level, intelligence, strength, poisonous and power, plus the export
// names of the caster's pinned abilities. Shared by every copy of the computed
// value that holds it.
#pragma once

#include "Utils/Memory/CSafePtr.h"
#include "Utils/Memory/RefCntPtr.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace mu {
class Parser;
}
class CExecutionContext;
class CPinnedAbilityBatch;

class CExprParser
{
public:
    // Parses at once; a parse error is reported and the expression reads 0 for good.
    explicit CExprParser(const std::string& text);
    ~CExprParser();
    CExprParser(const CExprParser&) = delete;
    CExprParser& operator=(const CExprParser&) = delete;

    float Evaluate(Memory::RefCntPtr<CExecutionContext> context);
    // Binds the export names of the bound batch to its level cells.
    void Rebind();

    bool IsParsed() const { return mParser != nullptr; }
    const std::string& GetText() const { return mText; }

    // Whether muParser takes the name as a variable; the loaders of export
    // names report the file and the name when it does not.
    static bool IsValidVariableName(const std::string& name);
    static bool CheckExportName(const std::string& file, const std::string& name);

    static int GetRebindCount() { return sRebindCount; }
    static void ResetRebindCount() { sRebindCount = 0; }

private:
    void Unbind();

    std::unique_ptr<mu::Parser> mParser;
    Memory::CSafePtr<CPinnedAbilityBatch> mBoundBatch;
    // The batch whose level cells the bound names point to, and those names;
    // they go back to the null cell when another batch binds or that one dies.
    Memory::CSafePtr<CPinnedAbilityBatch> mCellsOwner;
    std::vector<std::string> mBoundNames;
    // Names muParser refused, reported once.
    std::set<std::string> mRefusedNames;
    std::string mText;

    static int sRebindCount;
};

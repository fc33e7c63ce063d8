/*
 * Evaluates textual formulas against the values of an ability use. The constructor compiles the
 * text with names tied to static cells; Evaluate() fills those cells from the context, ties export
 * names to the batch's levels through Rebind(), and then runs the formula. The cells are common to
 * all parsers, so they hold meaningful values only from the moment Evaluate() fills them until its
 * Eval() returns. Failures are printed and read as 0.
 */
#include "Logic/Effects/CExprParser.h"

#include "Logic/Abilities/CPinnedAbilityBatch.h"
#include "Logic/Effects/CExecutionContext.h"
#include "Utils/CRand.h"

#include <muParser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

int CExprParser::sRebindCount = 0;

namespace {
double sLevel = 0;
double sIntelligence = 0;
double sStrength = 0;
double sPoisonous = 0;
double sPower = 0;
// Every name defined nowhere reads this cell; nothing writes it.
double sNull = 0;

// muParser calls this for a name it doesn't know, so a misspelt or not yet bound name reads 0 and
// raises no error.
double* AddVariable(const char*, void*) { return &sNull; }

double Rnd(double a, double b)
{
    CRand::GetSingleton();
    const float r = static_cast<float>(rand()) * (1.0f / 2147483648.0f);
    const float fa = static_cast<float>(a);
    const float fb = static_cast<float>(b);
    // Interpolates from a to b: with r = 0.25, rnd(2, 6) gives 2 + 0.25 * 4 = 3. A b below a works
    // too.
    return static_cast<double>(fa + r * (fb - fa));
}

// A zero length becomes 1 so that Dot() can divide by it and yield 0; NaN is passed on.
double Length(double squared) { return squared > 0 || std::isnan(squared) ? std::sqrt(squared) : 1; }

// w = (y1..y4) projected on u = (x1..x4), sharpened by the eighth power of their cosine.
double Dot(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
    const double d = x1 * y1 + x2 * y2 + x3 * y3 + x4 * y4;
    const double u = Length(x1 * x1 + x2 * x2 + x3 * x3 + x4 * x4);
    const double w = Length(y1 * y1 + y2 * y2 + y3 * y3 + y4 * y4);
    // For x = (2, 0, 0, 0) and y = (1, 1, 0, 0), d = 2, u = 2 and w = 1.414; the cosine 0.707 to
    // the eighth is 0.0625, times d / u = 1. The even power drops the cosine's sign, but d / u
    // keeps it.
    return std::pow(d / (w * u), 8) * (d / u);
}
}  // namespace

CExprParser::CExprParser(const std::string& text) : mText(text)
{
    try {
        mParser = std::make_unique<mu::Parser>();
        mParser->SetVarFactory(AddVariable, nullptr);
        mParser->DefineVar("level", &sLevel);
        mParser->DefineVar("intelligence", &sIntelligence);
        mParser->DefineVar("strength", &sStrength);
        mParser->DefineVar("poisonous", &sPoisonous);
        mParser->DefineVar("power", &sPower);
        // The last argument lets muParser fold calls with constant arguments. It is false for rnd,
        // or rnd(1, 2) would be drawn once and stay fixed.
        mParser->DefineFun("dot", Dot, true);
        mParser->DefineFun("rnd", Rnd, false);
        mParser->SetExpr(text);
        // muParser compiles on the first evaluation, so this run, whose result is dropped, brings
        // syntax errors to light here.
        mParser->Eval();
    } catch (mu::ParserError& error) {
        fprintf(stderr, "error - parsing of expresion %s failed: %s\n", text.c_str(), error.GetMsg().c_str());
        mParser.reset();
    }
}

CExprParser::~CExprParser() = default;

float CExprParser::Evaluate(Memory::RefCntPtr<CExecutionContext> context)
{
    if (!mParser)
        return 0;
    if (context) {
        const CAspectBatch& aspects = context->mAspects;
        sLevel = aspects[aLevel];
        sPoisonous = aspects[aPoisonous];
        sIntelligence = aspects[aIntelligence];
        sStrength = aspects[aStrength];
        sPower = context->mPower;
        CPinnedAbilityBatch* batch = context->GetPinnedBatch();
        if (batch != mBoundBatch)
            mBoundBatch = batch;
        // Done on each evaluation with a batch, even an unchanged one, so the names follow its
        // current entries.
        if (batch)
            Rebind();
    } else {
        sLevel = sIntelligence = sStrength = sPoisonous = sPower = 0;
    }
    // A batch that died since it was bound leaves its names on the null cell.
    if (!mCellsOwner && !mBoundNames.empty())
        Unbind();
    try {
        return static_cast<float>(mParser->Eval());
    } catch (mu::ParserError& error) {
        // The parser is kept, so the next call tries again.
        fprintf(stderr, "error - evaluation of expresion %s failed: %s\n", mText.c_str(), error.GetMsg().c_str());
        return 0;
    }
}

void CExprParser::Rebind()
{
    ++sRebindCount;
    if (sRebindCount % 10000 == 0)
        fprintf(stderr, "CExprParser::Rebind() performed total %d times\n", sRebindCount);
    CPinnedAbilityBatch* batch = mBoundBatch;
    if (!mParser || !batch)
        return;
    // The new batch may lack some of the old names; those must not keep pointing into the old
    // batch.
    if (batch != mCellsOwner)
        Unbind();
    mBoundNames.clear();
    mCellsOwner = batch;
    for (auto& entry : batch->GetEntries()) {
        // A name refused once is skipped from then on, which keeps the message below from
        // repeating on every evaluation.
        if (entry.mExportName.empty() || mRefusedNames.count(entry.mExportName))
            continue;
        try {
            mParser->DefineVar(entry.mExportName, &entry.mLevel);
            mBoundNames.push_back(entry.mExportName);
        } catch (mu::ParserError& error) {
            fprintf(stderr, "error - export name %s can't be an expression variable: %s\n",
                    entry.mExportName.c_str(), error.GetMsg().c_str());
            mRefusedNames.insert(entry.mExportName);
        }
    }
}

// Needs a live mParser, which both callers have checked.
void CExprParser::Unbind()
{
    for (const std::string& name : mBoundNames)
        mParser->DefineVar(name, &sNull);
    mBoundNames.clear();
}

bool CExprParser::IsValidVariableName(const std::string& name)
{
    if (name.empty())
        return false;
    try {
        mu::Parser probe;
        double cell = 0;
        probe.DefineVar(name, &cell);
    } catch (mu::ParserError&) {
        return false;
    }
    return true;
}

bool CExprParser::CheckExportName(const std::string& file, const std::string& name)
{
    // An empty name means nothing is exported and passes; Rebind() skips it.
    if (name.empty() || IsValidVariableName(name))
        return true;
    fprintf(stderr, "ERROR: %s: export name \"%s\" is not a valid expression name (letters, digits and _, "
            "not starting with a digit); the name is ignored\n", file.c_str(), name.c_str());
    return false;
}

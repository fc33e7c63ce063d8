// A number of a data file worked out anew at every use in an ability's
// execution context: a constant with level gains and aspect modifiers, or an
// expression. A small value type copied freely; copies share one expression.
#pragma once

#include "Utils/Memory/RefCntPtr.h"

#include <memory>
#include <string>

class CExecutionContext;
class CExprParser;

class CComputedValue
{
public:
    CComputedValue();
    CComputedValue(float value, int modifiers, float linearGain, float squareGain);
    explicit CComputedValue(const std::string& text);

    // The context may be null.
    float Evaluate(Memory::RefCntPtr<CExecutionContext> context) const;

    bool IsExpression() const { return mExpression != nullptr; }
    CExprParser* GetExpression() const { return mExpression.get(); }

    float mValue;
    int mModifiers;
    float mLinearGain;
    float mSquareGain;

private:
    std::shared_ptr<CExprParser> mExpression;
};

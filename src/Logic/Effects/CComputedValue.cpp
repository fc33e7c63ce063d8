/*
 * Works the number out in one of three ways: by its expression, from the bare constant without
 * gains or modifiers when the context is null, or from constant, level and aspects together.
 */
#include "Logic/Effects/CComputedValue.h"

#include "Logic/Effects/CExecutionContext.h"
#include "Logic/Effects/CExprParser.h"
#include "Logic/Stats/CRPGCalc.h"

CComputedValue::CComputedValue() : CComputedValue(0, 0, 0, 0) {}

CComputedValue::CComputedValue(float value, int modifiers, float linearGain, float squareGain)
    : mValue(value), mModifiers(modifiers), mLinearGain(linearGain), mSquareGain(squareGain)
{
}

CComputedValue::CComputedValue(const std::string& text)
    : CComputedValue(0, 0, 0, 0)
{
    mExpression = std::make_shared<CExprParser>(text);
}

float CComputedValue::Evaluate(Memory::RefCntPtr<CExecutionContext> context) const
{
    if (mExpression)
        return mExpression->Evaluate(context);
    if (!context)
        return CRPGCalc::GetSingleton()->CalculateModifiedValue(mValue, CAspectBatch(), 0);
    const float level = context->mAspects[aLevel];
    // With mValue 10, mLinearGain 2 and mSquareGain 0.5, level 4 gives 8 + 8 + 10 = 26 before the
    // modifiers.
    const float v = (mLinearGain * level + (level * level) * mSquareGain) + mValue;
    return CRPGCalc::GetSingleton()->CalculateModifiedValue(v, context->mAspects, mModifiers);
}

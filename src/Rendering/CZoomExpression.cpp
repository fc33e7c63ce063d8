#include "Rendering/CZoomExpression.h"

#include <cmath>
#include <cstdio>
#include <muParser.h>

namespace {
// The parser reads its variables through these addresses.
double sResX = 0.0;
double sResY = 0.0;
}  // namespace

CZoomExpression::CZoomExpression(const std::string& expression) : mExpression(expression), mParser(new mu::Parser())
{
    mParser->DefineVar("resX", &sResX);
    mParser->DefineVar("resY", &sResY);
}

CZoomExpression::~CZoomExpression() = default;

float CZoomExpression::Evaluate(double resX, double resY)
{
    sResX = resX;
    sResY = resY;
    try {
        // Given each time: a formula the parser refused must not leave the
        // previous one's result behind.
        mParser->SetExpr(mExpression);
        const double zoom = mParser->Eval();
        if (std::isfinite(zoom) && zoom > 0.0)
            return static_cast<float>(zoom);
        // A zoom of 0 or less would make the view endless or turn it inside out.
        fprintf(stderr, "error - zoom expression %s gives %g, not a positive number\n", mExpression.c_str(), zoom);
        return 1.0f;
    } catch (const mu::Parser::exception_type& error) {
        fprintf(stderr, "error - parsing of expresion %s failed: %s\n", mExpression.c_str(), error.GetMsg().c_str());
        return 1.0f;
    }
}

// The camera's zoom formula: a muParser expression over the window's width and
// height ("resX", "resY"), parsed once and evaluated whenever the window is
// rebuilt. Owned by the camera.
#pragma once

#include <memory>
#include <string>

namespace mu {
class Parser;
}

class CZoomExpression
{
public:
    explicit CZoomExpression(const std::string& expression);
    ~CZoomExpression();
    CZoomExpression(const CZoomExpression&) = delete;
    CZoomExpression& operator=(const CZoomExpression&) = delete;

    // 1, with the parse error line, when the expression cannot be evaluated.
    float Evaluate(double resX, double resY);

private:
    std::string mExpression;
    std::unique_ptr<mu::Parser> mParser;
};

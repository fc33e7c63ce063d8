// The zoom formula of "data/camera.xml": read from the file, evaluated over
// the window's resolution, and 1 with a message for anything unusable.
#include "Rendering/CZoomExpression.h"

#include "../Support/ScratchDir.h"
#include "../Support/SourceDir.h"
#include "Rendering/CCamera.h"
#include "RenderingTestSupport.h"

#include <tuple>

namespace {

// Formulas may use resX and resY and functions such as max. 768 / 600 gives 1.28 and 1920 / 1280
// gives 1.5; on a window narrower than 1280 the third formula would stay at 1.
TEST(CZoomExpressionTest, EvaluatesOverTheResolution)
{
    // expression | width, height | zoom
    const std::tuple<const char*, double, double, float> cases[] = {
        {"resY/600", 800, 600, 1.0f},
        {"resY/600", 1024, 768, 1.28f},
        {"max(1, resX/1280)", 1920, 1080, 1.5f},
        {"2", 640, 480, 2.0f},
    };
    for (const auto& [expression, width, height, zoom] : cases) {
        CZoomExpression formula(expression);
        EXPECT_FLOAT_EQ(formula.Evaluate(width, height), zoom) << expression;
    }
}

// A caller always gets a zoom it can use. The first three formulas cannot be parsed; the last one
// parses but gives 0, which would shrink the view to nothing.
TEST(CZoomExpressionTest, UnusableFormulasGiveOneWithAMessage)
{
    // expression | message
    const std::pair<const char*, const char*> cases[] = {
        {"resY/", "error - parsing of expresion resY/ failed: "},
        {"", "error - parsing of expresion  failed: "},
        {"width/2", "error - parsing of expresion width/2 failed: "},
        {"resX-resX", "error - zoom expression resX-resX gives 0, not a positive number"},
    };
    for (const auto& [expression, message] : cases) {
        // Built outside the capture, so the expected message has to come from Evaluate and not
        // from the constructor.
        CZoomExpression formula(expression);
        float zoom = 0.0f;
        const std::string err = CapturedStderr([&] { zoom = formula.Evaluate(800, 600); });
        EXPECT_FLOAT_EQ(zoom, 1.0f) << expression;
        // Compared as a beginning only, because the parser's own explanation follows the fixed
        // part.
        EXPECT_EQ(err.find(message), 0u) << err;
    }
}

TEST(CZoomExpressionTest, SettingsFileGivesTheFormula)
{
    ScratchDir dir;
    // file contents (empty: no file) | formula
    const std::pair<const char*, const char*> cases[] = {
        {"<root type='camera'><zoom>resY/600</zoom></root>", "resY/600"},
        {"<root type='camera'><other/><zoom>2</zoom><zoom>3</zoom></root>", "2"},
        {"<root type='camera'/>", ""},
        {"<root type='map'><zoom>resY/600</zoom></root>", ""},
        {"", ""},
    };
    for (const auto& [contents, formula] : cases) {
        // Without this, the file of the round before would still be there and would answer for the
        // last case, which is meant to have none.
        std::filesystem::remove_all(dir.Path() / "data");
        if (*contents)
            dir.Write("data/camera.xml", contents);
        // The reader takes no path and looks below the working directory. The change lasts for one
        // round, so the directory is no longer in use when the next round deletes data.
        ScopedWorkingDir inside(dir.Path());
        std::string read;
        // The messages do not matter here, only the formula. With several zoom elements the first
        // one counts, and a wrong root type, a missing element or a missing file gives an empty
        // formula.
        CapturedStderr([&] { read = CCamera::ReadZoomExpression(); });
        EXPECT_EQ(read, formula) << contents;
    }
}

TEST(CZoomExpressionTest, ShippedSettingsZoomTheWindowByItsHeight)
{
    // Reads the settings file in the source tree, so a change to its formula has to be matched
    // here.
    ScopedWorkingDir inside(SourceDir());
    std::string read;
    CapturedStderr([&] { read = CCamera::ReadZoomExpression(); });
    CZoomExpression formula(read);
    // 600 / 640 is 0.9375 and 720 / 640 is 1.125: a window 640 pixels high shows the map at its
    // natural size, and the width plays no part.
    EXPECT_FLOAT_EQ(formula.Evaluate(800, 600), 600.0f / 640.0f);
    EXPECT_FLOAT_EQ(formula.Evaluate(1280, 720), 720.0f / 640.0f);
}

}  // namespace

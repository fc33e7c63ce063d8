// The post effects: when the manager applies them (mode, pause, freeze), the
// fader's opacity over a fade, and what light and colorize do to the picture
// with shaders and in software.
#include "../../Support/Display.h"
#include "Rendering/PostProcessing/CPostProcessing.h"

#include "../../Support/ScratchDir.h"
#include "../../Support/StderrCapture.h"
#include "../RenderingTestSupport.h"
#include "CGame.h"
#include "Rendering/PostProcessing/Effects/CColorize.h"
#include "Rendering/PostProcessing/Effects/CFader.h"
#include "Rendering/PostProcessing/Effects/CHole.h"
#include "Rendering/PostProcessing/Effects/CLight.h"

#include <SFML/Graphics/Shader.hpp>
#include <gtest/gtest.h>

using namespace pfx;

namespace {

struct SCounting : public CPostFX
{
    void Init(PFX_TYPE::Type mode) override { inits.push_back(mode); }
    void Apply(PFX_TYPE::Type, float step) override
    {
        ++applied;
        time += step;
    }
    std::vector<int> inits;
    int applied = 0;
    float time = 0.0f;
};

class CPostProcessingTest : public CWindowTest
{
protected:
    void SetUp() override
    {
        CWindowTest::SetUp();
        mPost = CPostProcessing::GetSingleton();
    }

    void TearDown() override
    {
        CGame::GetSingleton()->SetPaused(false);
        CGame::GetSingleton()->ReleaseHold(FH_COMMAND);
        mPost->SetType(PFX_TYPE::NONE);
        CWindowTest::TearDown();
    }

    // White picture, the effect applied once, the window read back.
    sf::Image Over(const sf::Color& ground, CPostFX& effect, PFX_TYPE::Type mode)
    {
        mWindow->clear(ground);
        effect.Init(mode);
        effect.Apply(mode, 0.0f);
        return Capture();
    }

    CPostProcessing* mPost = nullptr;
};

TEST_F(CPostProcessingTest, EnabledEffectsApplyInAModeAndNotWhilePaused)
{
    QM_NEEDS_DISPLAY();
    auto owned = std::make_unique<SCounting>();
    SCounting* counting = owned.get();
    mPost->RegisterEffect("counting", std::move(owned));
    EXPECT_EQ(mPost->GetEffect("counting"), counting);
    EXPECT_EQ(mPost->GetEffect("absent"), nullptr);

    mPost->FrameStarted(0.025f);
    mPost->Draw(mWindow);
    EXPECT_EQ(counting->applied, 0);  // disabled
    counting->mEnabled = true;
    mPost->Draw(mWindow);
    EXPECT_EQ(counting->applied, 0);  // mode none

    EXPECT_TRUE(mPost->SetType(PFX_TYPE::SOFTWARE));
    EXPECT_EQ(counting->inits, std::vector<int>{PFX_TYPE::SOFTWARE});
    mPost->FrameStarted(0.025f);
    mPost->FrameStarted(0.025f);
    mPost->Draw(mWindow);
    mPost->Draw(mWindow);
    EXPECT_EQ(counting->applied, 2);
    EXPECT_FLOAT_EQ(counting->time, 0.05f);  // the logic time, once

    CGame::GetSingleton()->SetPaused(true);
    mPost->Draw(mWindow);
    EXPECT_EQ(counting->applied, 2);
    EXPECT_FALSE(mPost->FramesDuringPause(EPV_PAUSED));
    CGame::GetSingleton()->SetPaused(false);
    CGame::GetSingleton()->TakeHold(FH_COMMAND);
    mPost->Draw(mWindow);
    EXPECT_EQ(counting->applied, 3);
    EXPECT_TRUE(mPost->FramesDuringPause(EPV_FROZEN));
}

TEST_F(CPostProcessingTest, FadesRunOverTheirDuration)
{
    QM_NEEDS_DISPLAY();
    effect::CFader fader(2.0f, sf::Color(0, 0, 0, 255));
    fader.Init(PFX_TYPE::SOFTWARE);
    fader.FadeIn();
    fader.Apply(PFX_TYPE::SOFTWARE, 0.025f);
    EXPECT_EQ(fader.mColor.a, 252);
    // Eighty steps of 0.025 add up to a little under 2 in floats: one more.
    for (int i = 1; i < 81; ++i)
        fader.Apply(PFX_TYPE::SOFTWARE, 0.025f);
    EXPECT_EQ(fader.mColor.a, 0);
    EXPECT_EQ(fader.mFadeMode, effect::CFader::FADE_NONE);

    fader.FadeOut();
    fader.Apply(PFX_TYPE::SOFTWARE, 0.025f);
    EXPECT_EQ(fader.mColor.a, 3);
    // Half way: half the black over the picture.
    for (int i = 1; i < 39; ++i)
        fader.Apply(PFX_TYPE::SOFTWARE, 0.025f);
    mWindow->clear(sf::Color::White);
    fader.Apply(PFX_TYPE::SOFTWARE, 0.025f);
    EXPECT_EQ(fader.mColor.a, 127);
    EXPECT_NEAR(Capture().getPixel(kWidth / 2, kHeight / 2).r, 128, 2);
    fader.FadeOut();  // already fading out: nothing restarts
    EXPECT_EQ(fader.mColor.a, 127);
}

TEST_F(CPostProcessingTest, ColorizeMultipliesThePicture)
{
    QM_NEEDS_DISPLAY();
    for (PFX_TYPE::Type mode : {PFX_TYPE::SOFTWARE, PFX_TYPE::SHADERS}) {
        if (mode == PFX_TYPE::SHADERS && !sf::Shader::isAvailable())
            continue;
        effect::CColorize colorize(sf::Color(200, 40, 40, 255));
        const sf::Color got = Over(sf::Color(255, 255, 128), colorize, mode).getPixel(10, 10);
        EXPECT_NEAR(got.r, 200, 2) << mode;
        EXPECT_NEAR(got.g, 40, 2) << mode;
        EXPECT_NEAR(got.b, 20, 2) << mode;
    }
}

TEST_F(CPostProcessingTest, LightDarkensTheEdgesOfTheView)
{
    QM_NEEDS_DISPLAY();
    for (PFX_TYPE::Type mode : {PFX_TYPE::SOFTWARE, PFX_TYPE::SHADERS}) {
        if (mode == PFX_TYPE::SHADERS && !sf::Shader::isAvailable())
            continue;
        effect::CLight light;
        const sf::Image picture = Over(sf::Color::White, light, mode);
        const sf::Color centre = picture.getPixel(kWidth / 2, kHeight / 2);
        const sf::Color corner = picture.getPixel(2, 2);
        EXPECT_GT(centre.r, 200) << mode;
        EXPECT_LT(corner.r, 100) << mode;
    }
}

// The hole's sprite is never given an image: past its delay it still shows
// nothing.
TEST_F(CPostProcessingTest, HoleWaitsItsDelayAndDrawsNothingVisible)
{
    QM_NEEDS_DISPLAY();
    effect::CHole hole(0.1f);
    hole.Apply(PFX_TYPE::SHADERS, 0.05f);
    const sf::Image picture = Over(sf::Color(30, 60, 90), hole, PFX_TYPE::SOFTWARE);
    EXPECT_FLOAT_EQ(hole.GetTimer(), 0.05f);
    hole.Apply(PFX_TYPE::SOFTWARE, 0.1f);
    EXPECT_EQ(Capture().getPixel(5, 5), sf::Color(30, 60, 90));
    EXPECT_EQ(picture.getPixel(kWidth / 2, kHeight / 2), sf::Color(30, 60, 90));
}

}  // namespace

TEST(CPostFXShaderTest, ShadersThatCouldRunForEverOrAreHugeAreRefused)
{
    // shader text | the refusal, empty when it is compiled
    const std::pair<std::string, std::string> cases[] = {
        {"void main() { gl_FragColor = vec4(1.0); } // for the light, while it lasts", ""},
        {"/* do this */ uniform float doubled; void main() { gl_FragColor = vec4(doubled); }", ""},
        {"void main() { while (true) { } }", "it holds a loop (while)"},
        {"void main() { for (;;) { } }", "it holds a loop (for)"},
        {"void main() { do { } while (true); }", "it holds a loop (do)"},
        {"#define P(a, b) a##b\nvoid main() { P(wh, ile)(true) { } }", "it pastes tokens (##)"},
        // A backslash at a line's end joins it to the next before words and comments are read.
        {"void main() { wh\\\nile (true) { } }", "it holds a loop (while)"},
        {"void main() { f\\\r\nor (;;) { } }", "it holds a loop (for)"},
        {"#define P(a, b) a#\\\n#b\nvoid main() { }", "it pastes tokens (##)"},
        {"void main() { gl_FragColor = vec4(1.0); } /\\\n/ while it lasts", ""},
        {"void main() { }" + std::string(CPostFX::MAX_SHADER_BYTES, ' '), "it is larger than 65536 bytes"},
    };
    for (const auto& [source, refusal] : cases)
        EXPECT_EQ(CPostFX::RefusalOf(source), refusal) << source.substr(0, 60);
}

// The compiler joins a backslash and any new line it reads (LF, CR, CR LF, LF CR,
// whatever the file's own), and ends a line comment at each of them.
TEST(CPostFXShaderTest, EveryNewlineFormTheCompilerJoinsIsJoinedBeforeTheCheck)
{
    const std::string forms[] = {"\n", "\r", "\r\n", "\n\r"};
    for (const std::string& file : forms) {
        for (const std::string& splice : forms) {
            const std::string spliced = "void main()" + file + "{ wh\\" + splice + "ile (true) { } }" + file;
            EXPECT_EQ(CPostFX::RefusalOf(spliced), "it holds a loop (while)")
                << "file " << testing::PrintToString(file) << ", splice " << testing::PrintToString(splice);
        }
        const std::string commented = "// a comment" + file + "void main() { for (;;) { } }" + file;
        EXPECT_EQ(CPostFX::RefusalOf(commented), "it holds a loop (for)") << testing::PrintToString(file);
    }
    // Two new lines are a splice and an empty line: the word stays cut.
    EXPECT_EQ(CPostFX::RefusalOf("void main() { wh\\\n\nile (true) { } }"), "");
    EXPECT_EQ(CPostFX::RefusalOf("void main() { wh\\\r\rile (true) { } }"), "");
}

TEST(CPostFXShaderTest, ARefusedShaderFileIsNamedAndLeavesAShaderThatChangesNothing)
{
    QM_NEEDS_DISPLAY();
    ScratchDir dir;
    const std::string path = dir.Write("endless.sfx", "void main() { while (true) { } }");
    std::unique_ptr<sf::Shader> shader;
    const std::string err = StderrOf([&] { shader = CPostFX::LoadShader(path); });
    EXPECT_NE(err.find("the shader " + path + " is not used: it holds a loop (while)"), std::string::npos) << err;
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->getNativeHandle(), 0u);
}

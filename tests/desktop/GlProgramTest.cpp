// A shader program says why it cannot be used: a stage that does not compile, or stages that do not link,
// each with the driver's message, although only the link's status is asked for when all is well.

#include "desktop/support/DesktopFixture.h"

#if defined(DODGEBALL_WITH_DESKTOP)

#include <stdexcept>
#include <string>

#include "app/render/GlProgram.h"

namespace {

class GlProgramTest : public desktoptest::DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        windowSettings.vsync = false;
        window = std::make_unique<desktop::Window>(windowSettings);
    }
};

constexpr const char* kVertex = "out vec2 vUv;\nvoid main() { vUv = vec2(0.0); gl_Position = vec4(0.0); }\n";
constexpr const char* kFragment =
    "in vec2 vUv;\nout vec4 color;\nvoid main() { color = vec4(vUv, 0.0, 1.0); }\n";

TEST_F(GlProgramTest, AProgramThatCannotBeUsedSaysWhichStepFailed) {
    EXPECT_NO_THROW(render::GlProgram(kVertex, kFragment));
    struct Case {
        const char* what;
        const char* vertex;
        const char* fragment;
        const char* message;
    } const cases[] = {
        {"the vertex stage", "void main() { gl_Position = nothing; }\n", kFragment, "did not compile"},
        {"the fragment stage", kVertex, "out vec4 color;\nvoid main() { color = 1; }\n", "did not compile"},
        {"the stages together", kVertex, "out vec4 color;\nvoid shade() { color = vec4(1.0); }\n",
         "did not link"},
    };
    for (const Case& c : cases) {
        try {
            render::GlProgram program(c.vertex, c.fragment);
            ADD_FAILURE() << c.what << ": the program was made";
        } catch (const std::runtime_error& failure) {
            EXPECT_NE(std::string(failure.what()).find(c.message), std::string::npos)
                << c.what << ": " << failure.what();
        }
    }
}

} // namespace

#endif

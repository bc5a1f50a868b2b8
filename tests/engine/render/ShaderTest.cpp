/*
 * Checks the engine's GLSL in two ways: offline, by completing each shader for both GL profiles
 * and running glslangValidator on it, and live, by linking it on the test context. The offline
 * pass needs no GL but skips itself when the validator path is empty. The last test feeds in a
 * faulty shader to check the error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "GlContext.h"
#include "engine/render/Shaders.h"

namespace {

std::string Validator() {
    return BW_GLSLANG_VALIDATOR;
}

// Runs glslangValidator on one complete shader; returns its exit status and fills its output.
int Validate(const std::string& text, const std::string& extension, std::string* output) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto dir = std::filesystem::temp_directory_path() / ("bw_shader_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // glslangValidator picks the shader stage from the extension, so it must be "vert" or "frag"
    // here.
    const auto file = dir / ("shader." + extension);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // validator starts.
    std::ofstream(file) << text;
    const std::string command = Validator() + " " + file.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output->append(buffer);
    const int status = pclose(pipe);
    std::filesystem::remove_all(dir);
    return status;
}

TEST(Shaders, EveryShaderIsValidGlslEs300AndGlsl330) {
    if (Validator().empty()) GTEST_SKIP() << "glslangValidator not found (Debian package glslang-tools)";
    for (const eng::ShaderSource& source : eng::Shaders::All()) {
        for (eng::GlProfile profile : {eng::GlProfile::Es30, eng::GlProfile::Core33}) {
            const bool es = profile == eng::GlProfile::Es30;
            for (auto [stage, extension] : {std::pair{eng::ShaderStage::Vertex, "vert"},
                                            std::pair{eng::ShaderStage::Fragment, "frag"}}) {
                const std::string& body = stage == eng::ShaderStage::Vertex ? source.vertex : source.fragment;
                std::string output;
                int status = Validate(eng::ShaderProgram::Complete(profile, stage, body), extension, &output);
                EXPECT_EQ(status, 0) << source.name << " " << extension
                                     << (es ? " as GLSL ES 3.00" : " as GLSL 3.30") << ":\n"
                                     << output;
            }
        }
    }
}

TEST(Shaders, EveryShaderLinksOnTheLiveContext) {
    REQUIRE_GL();
    for (const eng::ShaderSource& source : eng::Shaders::All()) {
        std::string error;
        auto program = eng::ShaderProgram::Create(GlContext::Get().Device().Profile(), source, &error);
        EXPECT_NE(program, nullptr) << error;
    }
}

TEST(Shaders, ACompileErrorIsReportedWithTheShaderName) {
    REQUIRE_GL();
    // The vertex stage is valid and the fragment stage uses an undeclared name, so the error must
    // name the fragment stage.
    eng::ShaderSource broken{"Broken", "void main() { gl_Position = vec4(0.0); }",
                             "layout(location = 0) out vec4 c; void main() { c = undefinedThing; }"};
    std::string error;
    EXPECT_EQ(eng::ShaderProgram::Create(GlContext::Get().Device().Profile(), broken, &error), nullptr);
    EXPECT_NE(error.find("Broken fragment shader"), std::string::npos) << error;
}

}  // namespace

#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Window.h"

namespace eng {

enum class ShaderStage { Vertex, Fragment };

// The body of a shader pair, written once in the subset GLSL 3.30 core and GLSL ES 3.00 share.
struct ShaderSource {
    std::string name;
    std::string vertex;
    std::string fragment;
};

// A linked vertex + fragment program with its uniform locations looked up once.
class ShaderProgram {
  public:
    // The version line (and, for ES, default precisions) that turns a body into a complete shader.
    static std::string Header(GlProfile profile, ShaderStage stage);
    static std::string Complete(GlProfile profile, ShaderStage stage, std::string_view body);

    // Returns null and fills `error` with the compiler's log when the program does not build.
    static std::unique_ptr<ShaderProgram> Create(GlProfile profile, const ShaderSource& source,
                                                 std::string* error = nullptr);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    unsigned Id() const { return program_; }
    // -1 when the program has no such active uniform; setting it is then a no-op.
    int Location(const std::string& name);
    void SetInt(const std::string& name, int value);
    void SetFloat(const std::string& name, float value);
    void SetVec2(const std::string& name, const glm::vec2& value);
    void SetVec3(const std::string& name, const glm::vec3& value);
    void SetVec4(const std::string& name, const glm::vec4& value);
    void SetMat4(const std::string& name, const glm::mat4& value);

  private:
    explicit ShaderProgram(unsigned program) : program_(program) {}
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace eng

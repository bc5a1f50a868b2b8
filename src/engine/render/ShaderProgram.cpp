/*
 * Builds a linked GL program from a vertex and a fragment body and sets its uniforms by name.
 * Create puts a profile-dependent header before each body, compiles both, links them and wraps the
 * result; a failure at any stage deletes the GL objects made so far and returns null with the
 * driver's log. The setters share a cache of uniform locations, and the destructor deletes the
 * program, so a GL context must be current throughout.
 */
#include "engine/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace eng {

namespace {

std::string InfoLog(unsigned object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // GL's length counts the terminating zero and is 0 when there is no log; the one-byte minimum
    // then yields an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    return std::string(text.data());
}

unsigned Compile(GLenum type, const std::string& text, std::string* error) {
    unsigned shader = glCreateShader(type);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::Header(GlProfile profile, ShaderStage stage) {
    if (profile == GlProfile::Core33) return "#version 330 core\n";
    std::string header = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    // GLSL ES gives sampler2DShadow no default precision, so a fragment body that declares one
    // without a qualifier would not compile without this.
    if (stage == ShaderStage::Fragment)
        header += "precision highp sampler2D;\nprecision highp sampler2DShadow;\n";
    return header;
}

std::string ShaderProgram::Complete(GlProfile profile, ShaderStage stage, std::string_view body) {
    return Header(profile, stage) + "#line 1\n" + std::string(body);
}

std::unique_ptr<ShaderProgram> ShaderProgram::Create(GlProfile profile, const ShaderSource& source,
                                                     std::string* error) {
    std::string log;
    unsigned vertex = Compile(GL_VERTEX_SHADER, Complete(profile, ShaderStage::Vertex, source.vertex), &log);
    if (!vertex) {
        if (error) *error = source.name + " vertex shader: " + log;
        return nullptr;
    }
    unsigned fragment =
        Compile(GL_FRAGMENT_SHADER, Complete(profile, ShaderStage::Fragment, source.fragment), &log);
    if (!fragment) {
        glDeleteShader(vertex);
        if (error) *error = source.name + " fragment shader: " + log;
        return nullptr;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is
    // deleted, so the failure path below needs no further cleanup.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = source.name + " link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// Asks GL once per name and remembers the answer, including -1 for a name that is not an active
// uniform. GL ignores uniform calls at -1, so a misspelt name raises no error. Cached locations
// stay valid because the program is linked only once, before the object exists.
int ShaderProgram::Location(const std::string& name) {
    auto found = locations_.find(name);
    if (found != locations_.end()) return found->second;
    int location = glGetUniformLocation(program_, name.c_str());
    locations_.emplace(name, location);
    return location;
}

// The setters expect the program to be in use (GlDevice::UseProgram).
void ShaderProgram::SetInt(const std::string& name, int value) {
    glUniform1i(Location(name), value);
}
void ShaderProgram::SetFloat(const std::string& name, float value) {
    glUniform1f(Location(name), value);
}
void ShaderProgram::SetVec2(const std::string& name, const glm::vec2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetVec3(const std::string& name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetVec4(const std::string& name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::SetMat4(const std::string& name, const glm::mat4& value) {
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects.
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace eng

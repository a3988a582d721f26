/*
 * Wraps an OpenGL program from source text to uniform uploads. A successful build() leaves a
 * linked program in program_, use() makes it current, and the set() overloads then upload values
 * through location(), which remembers every name it has looked up. All of it, the destructor
 * included, needs the GL context to be current. The set() calls write to whichever program is in
 * use, so use() has to come before them.
 */
#include "engine/render/Shader.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace hb::engine {

namespace {

// The length GL reports counts the closing zero. With no log it is 0, nothing is written, and the
// one zeroed byte makes the result an empty string.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

// Returns 0 with the log in `error` and nothing left to free; otherwise the caller owns the
// shader.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Shader::~Shader() {
    if (program_) glDeleteProgram(program_);
}

bool Shader::build(const char* name, const char* vertexSource, const char* fragmentSource,
                   std::string& error) {
    std::string stageError;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, stageError);
    if (!vs) {
        error = fmt::format("{} vertex shader: {}", name, stageError);
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, stageError);
    if (!fs) {
        // The vertex stage has already compiled by now, so this early exit has to free it.
        glDeleteShader(vs);
        error = fmt::format("{} fragment shader: {}", name, stageError);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // GL only marks an attached shader for deletion, so the linked program keeps working and the
    // stages go when it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = fmt::format("{} program: {}", name, infoLog(program_, true));
        // The log is read above, while the program still exists.
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

void Shader::use() const { glUseProgram(program_); }

// A name the program lacks gives -1, which is cached too; GL ignores uploads to -1, so setting a
// uniform that one variant has no use for does nothing.
int Shader::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    locations_.emplace(name, loc);
    return loc;
}

void Shader::set(const char* name, int v) { glUniform1i(location(name), v); }
void Shader::set(const char* name, float v) { glUniform1f(location(name), v); }
void Shader::set(const char* name, const Vec2& v) { glUniform2fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Vec3& v) { glUniform3fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Vec4& v) { glUniform4fv(location(name), 1, glm::value_ptr(v)); }
void Shader::set(const char* name, const Mat4& m) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}
// A count of 0 returns before m[0] is touched, so an empty array may come with a null pointer.
void Shader::set(const char* name, const Mat4* m, int count) {
    if (count > 0) glUniformMatrix4fv(location(name), count, GL_FALSE, glm::value_ptr(m[0]));
}
void Shader::set(const char* name, const glm::mat3& m) {
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace hb::engine

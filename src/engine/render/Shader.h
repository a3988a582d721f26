#pragma once
// A linked GLSL program with its uniform locations looked up once by name.
#include <string>
#include <unordered_map>

#include "platform/Math.h"

namespace hb::engine {

class Shader {
public:
    Shader() = default;
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; false with the compiler's message in `error`.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource,
               std::string& error);
    void use() const;
    unsigned id() const { return program_; }

    void set(const char* name, int v);
    void set(const char* name, float v);
    void set(const char* name, const Vec2& v);
    void set(const char* name, const Vec3& v);
    void set(const char* name, const Vec4& v);
    void set(const char* name, const Mat4& m);
    void set(const char* name, const glm::mat3& m);
    // An array of matrices from its first element ("uBones[0]" or "uBones").
    void set(const char* name, const Mat4* m, int count);

private:
    int location(const char* name);

    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace hb::engine

#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "engine/window/detail/Gl.h"

namespace engine::detail {

// One linked GLSL 330 program. Attributes are bound to the locations given at building.
class GlProgram {
public:
    // nullptr, logged with the compiler's or linker's words under `name`, when it does not build.
    static std::unique_ptr<GlProgram> Build(const std::string& name, const char* vertexSource,
                                            const char* fragmentSource,
                                            std::initializer_list<std::pair<GLuint, const char*>> attributes);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    // -1 for a uniform the program does not have (setting it is then a no-op for GL).
    GLint Uniform(const char* name) const;

private:
    explicit GlProgram(GLuint program) : m_program(program) {}
    GLuint m_program;
};

}  // namespace engine::detail

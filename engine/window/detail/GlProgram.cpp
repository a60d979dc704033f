/*
 * Builds a shader program from two sources and wraps it in an object that deletes it at the end.
 * Build compiles both stages, fixes the attribute locations, links, and returns nullptr with the
 * driver's log written out when a step fails. The context must be current throughout, also when
 * the object is destroyed.
 */
#include "engine/window/detail/GlProgram.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing zero and is 0 when there is no log; one zeroed char then gives
    // an empty string.
    std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
    gl.GetShaderInfoLog(shader, length, nullptr, text.data());
    return text.data();
}

// Returns 0 on failure, which is never the name of a real shader.
GLuint Compile(const std::string& name, GLenum stage, const char* source) {
    const GLuint shader = gl.CreateShader(stage);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Log::Error("Viewer: the {} shader of '{}' does not compile: {}",
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, ShaderLog(shader));
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(
    const std::string& name, const char* vertexSource, const char* fragmentSource,
    std::initializer_list<std::pair<GLuint, const char*>> attributes) {
    const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in both are logged in one run.
    if (vertex == 0 || fragment == 0) {
        if (vertex) gl.DeleteShader(vertex);
        if (fragment) gl.DeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, fragment);
    // Locations take effect only at linking, so they must be bound before it.
    for (const auto& [location, attribute] : attributes)
        gl.BindAttribLocation(program, location, attribute);
    gl.LinkProgram(program);
    // An attached shader is only marked here; it is freed along with the program.
    gl.DeleteShader(vertex);
    gl.DeleteShader(fragment);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
        gl.GetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error("Viewer: the shaders of '{}' do not link: {}", name, text.data());
        gl.DeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    gl.DeleteProgram(m_program);
}

void GlProgram::Use() const {
    gl.UseProgram(m_program);
}

// Gives -1 for a name that is not an active uniform, also one the compiler dropped as unused; the
// gl.Uniform calls ignore that location.
GLint GlProgram::Uniform(const char* name) const {
    return gl.GetUniformLocation(m_program, name);
}

}  // namespace engine::detail

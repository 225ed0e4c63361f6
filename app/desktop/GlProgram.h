#pragma once

#include "app/desktop/GlApi.h"
#include "platform/engine/Problem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

/// A linked shader program; compile errors are returned as text, not thrown.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links sources written without a version line, each after the desktop header and
    /// the defines (lines of "#define NAME"); on failure returns the driver's log, naming the program.
    engine::Problem Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                          const std::string& defines = {});

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

/// Which GLSL a shader source is compiled as: desktop OpenGL 3.3 core, or OpenGL ES 3.0 (WebGL 2).
enum class ShaderDialect { Desktop, Es };

/// The dialect of the OpenGL this build draws with.
#ifdef __EMSCRIPTEN__
inline constexpr ShaderDialect kBuildShaderDialect = ShaderDialect::Es;
#else
inline constexpr ShaderDialect kBuildShaderDialect = ShaderDialect::Desktop;
#endif

/// The lines put before every shader source: the version and, for GLSL ES, the default precisions.
/// Shader sources are written to compile after either.
const char* ShaderHeader(ShaderDialect dialect);

/// A new mipmapped, linearly filtered, edge-clamped 2D texture of the pixels (rows packed tightly).
GLuint UploadTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, const void* pixels);

/// A vertex array with its vertex and index buffers.
struct GlMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;

    GlMesh() = default;
    ~GlMesh();
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    /// Creates the three objects, uploads the vertices and indices, and leaves the vertex array bound
    /// for the caller to describe its vertex layout (FloatAttribute) and then unbind.
    void Create(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices);
};

/// With a vertex array bound: slot reads size floats at offset bytes into each vertex of stride bytes.
void FloatAttribute(GLuint slot, GLint size, std::size_t stride, std::size_t offset);

}  // namespace desktop

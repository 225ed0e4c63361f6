#pragma once

#include <epoxy/gl.h>

#include <optional>
#include <string>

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

    /// Compiles and links; on failure returns the driver's log, naming the program.
    std::optional<std::string> Build(const std::string& name, const char* vertexSource, const char* fragmentSource);

    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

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

    /// Creates the three objects (and binds the vertex array).
    void Create();
};

}  // namespace desktop

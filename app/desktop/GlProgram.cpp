/*
 * Wraps OpenGL programs, meshes and textures, and needs a current context for every call here that
 * reaches GL, destructors included. A program is built by compiling two shaders behind a shared
 * header and linking them, with failures handed back as text. A mesh is filled by Create, which
 * leaves its vertex array bound so that FloatAttribute can describe the layout. Programs and
 * meshes own their GL names, with 0 meaning none, while a texture's name is simply returned to the
 * caller.
 */
#include "app/desktop/GlProgram.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace desktop {

namespace {

engine::Problem Compile(GLuint shader, const std::string& defines, const char* source) {
    // GLSL wants the version line before anything else, so the header leads and the defines follow
    // it, ahead of the code that tests them. The null lengths below mean each part is read up to
    // its terminating zero.
    const char* parts[] = {ShaderHeader(kBuildShaderDialect), defines.c_str(), source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) {
        return std::nullopt;
    }
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log. One zeroed
    // byte then still gives a valid empty string, and the returned Problem is set all the same.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

}  // namespace

const char* ShaderHeader(ShaderDialect dialect) {
    if (dialect == ShaderDialect::Es) {
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    }
    return "#version 330 core\n";
}

GlProgram::~GlProgram() {
    if (id_ != 0) {
        glDeleteProgram(id_);
    }
}

// The source is left with 0, so its destructor deletes nothing.
GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

// Swapping hands the old program to other, whose destructor deletes it; self-assignment changes
// nothing.
GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    std::swap(id_, other.id_);
    return *this;
}

engine::Problem GlProgram::Build(const std::string& name, const char* vertexSource, const char* fragmentSource,
                                 const std::string& defines) {
    const GLuint vertex = glCreateShader(GL_VERTEX_SHADER);
    const GLuint fragment = glCreateShader(GL_FRAGMENT_SHADER);
    engine::Problem problem;
    // The fragment shader is compiled only once the vertex shader has passed, so one failure is
    // reported at a time and no program is created for either.
    if (auto error = Compile(vertex, defines, vertexSource)) {
        problem = name + " vertex shader: " + *error;
    } else if (auto fragmentError = Compile(fragment, defines, fragmentSource)) {
        problem = name + " fragment shader: " + *fragmentError;
    } else {
        id_ = glCreateProgram();
        glAttachShader(id_, vertex);
        glAttachShader(id_, fragment);
        glLinkProgram(id_);
        GLint ok = GL_FALSE;
        glGetProgramiv(id_, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            // Zero-filled, so the text is terminated even if the driver writes nothing; a log over
            // 1023 characters is cut.
            std::vector<char> text(1024);
            glGetProgramInfoLog(id_, static_cast<GLsizei>(text.size()), nullptr, text.data());
            problem = name + " program: " + std::string(text.data());
        }
    }
    // Reached on success and failure alike. A shader still attached to a program is only marked
    // here, and GL frees it along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return problem;
}

GlMesh::~GlMesh() {
    // Create makes all three objects together, so the vertex array's name stands for the buffers
    // too.
    if (vertexArray != 0) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
}

GlMesh::GlMesh(GlMesh&& other) noexcept
    : vertexArray(std::exchange(other.vertexArray, 0)),
      vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)),
      indexCount(std::exchange(other.indexCount, 0)) {}

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    std::swap(vertexArray, other.vertexArray);
    std::swap(vertexBuffer, other.vertexBuffer);
    std::swap(indexBuffer, other.indexBuffer);
    std::swap(indexCount, other.indexCount);
    return *this;
}

void GlMesh::Create(const void* vertices, std::size_t vertexBytes, const std::vector<std::uint32_t>& indices) {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // Bound before the index buffer, because the vertex array records the index buffer binding;
    // drawing later needs only the vertex array.
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    indexCount = static_cast<GLsizei>(indices.size());
}

void FloatAttribute(GLuint slot, GLint size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    // Captures the buffer bound to GL_ARRAY_BUFFER at this moment, so call it before another one
    // is bound. The offset travels as a pointer but counts bytes into that buffer.
    glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

GLuint UploadTexture(GLint internalFormat, GLsizei width, GLsizei height, GLenum format, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // GL's default pads rows to 4 bytes: a row of 3 one-byte pixels would be read as 4, skewing
    // the image. The setting stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace desktop

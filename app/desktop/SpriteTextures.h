#pragma once

#include "app/desktop/GlApi.h"

#include <filesystem>
#include <map>
#include <string>

namespace desktop {

/// A sprite uploaded for drawing; texture 0 when its file could not be used.
struct SpriteTexture {
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};

/// The sprites of the content folder's sprites/, each read on first use and kept. A missing or
/// damaged file is said once in the debug log, naming it, and its images draw as plain rectangles.
class SpriteTextures {
public:
    explicit SpriteTextures(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// Needs the OpenGL context current.
    const SpriteTexture& Find(const std::string& name);

private:
    std::filesystem::path folder_;
    std::map<std::string, SpriteTexture, std::less<>> loaded_;
};

}  // namespace desktop

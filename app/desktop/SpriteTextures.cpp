/*
 * Turns a sprite name into an OpenGL texture on first request and answers later requests from a
 * map. A new name passes through the name check, the file load, the alpha multiply and the upload.
 * The map owns the textures and the destructor deletes them, so the context has to be current then
 * as well as during a lookup.
 */
#include "app/desktop/SpriteTextures.h"

#include <cstdint>
#include <variant>

#include "app/desktop/GlProgram.h"
#include "app/desktop/SpriteFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

namespace desktop {

SpriteTextures::~SpriteTextures() {
    for (const auto& [name, sprite] : loaded_) {
        if (sprite.texture != 0) {
            glDeleteTextures(1, &sprite.texture);
        }
    }
}

const SpriteTexture& SpriteTextures::Find(const std::string& name) {
    if (const auto found = loaded_.find(name); found != loaded_.end()) {
        return found->second;
    }
    // The entry is made before anything can fail, so both early returns leave texture 0 behind and
    // the file is not tried again. Adding names to a std::map moves no entries, so earlier
    // references stay valid.
    SpriteTexture& sprite = loaded_[name];
    // A name is a file in the folder, never a path out of it.
    if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
        engine::Service<engine::Log>::Get().Write("Sprite \"" + name +
                                                  "\" is not a file name; its images are drawn as plain rectangles");
        return sprite;
    }
    auto loaded = LoadSprite(folder_ / (name + ".png"));
    if (auto* problem = std::get_if<std::string>(&loaded)) {
        engine::Service<engine::Log>::Get().Write("Sprite \"" + name + "\": " + *problem +
                                                  "; its images are drawn as plain rectangles");
        return sprite;
    }
    SpritePixels& pixels = std::get<SpritePixels>(loaded);
    // Alpha multiplied in, so that filtering at an edge blends no colour from the clear pixels beside it.
    for (std::size_t at = 0; at + 3 < pixels.rgba.size(); at += 4) {
        const unsigned alpha = pixels.rgba[at + 3];
        for (std::size_t channel = 0; channel < 3; ++channel) {
            // Adding 127 rounds to the nearest value: channel 200 at alpha 127 gives 25527 / 255 =
            // 100, where plain division would give 99.
            pixels.rgba[at + channel] = static_cast<std::uint8_t>((pixels.rgba[at + channel] * alpha + 127) / 255);
        }
    }
    sprite.width = pixels.width;
    sprite.height = pixels.height;
    sprite.texture = UploadTexture(GL_RGBA8, pixels.width, pixels.height, GL_RGBA, pixels.rgba.data());
    return sprite;
}

}  // namespace desktop

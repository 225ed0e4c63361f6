/*
 * Encodes a picture to PNG in memory: stb hands over the output in pieces, and append adds each to
 * the string passed as context.
 */
#include <stb_image_write.h>

#include "tools/paint/Paint.h"

namespace paint {

std::string EncodePng(const Picture& picture) {
    std::string png;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The temporary from Bytes lives until this whole expression ends, so its pointer stays valid
    // throughout.
    if (stbi_write_png_to_func(append, &png, picture.Width(), picture.Height(), 4, picture.Bytes().data(),
                               picture.Width() * 4) == 0) {
        return {};
    }
    return png;
}

}  // namespace paint

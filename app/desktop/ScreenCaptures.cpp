/*
 * Queues screenshot requests and later turns them into PNG files. Capture only records a name and
 * a multiple; WritePending then has the renderer draw each one, hands the pixels to WritePng and
 * empties the queue. WritePng encodes into memory first, so a failed encode leaves the file on
 * disk untouched.
 */
#include "app/desktop/ScreenCaptures.h"

#include <stb_image_write.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/RegularFile.h"

namespace desktop {

engine::Problem WritePng(const std::filesystem::path& file, const Image& image) {
    std::string bytes;
    // stb takes a plain function pointer, so the lambda captures nothing and reaches the string
    // through the context argument.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        return "cannot encode " + file.string() + " as PNG";
    }
    // A picture to look at and share, made as any other file of the user's.
    return prefs::ReplaceRegularFile(file, bytes, 0666);
}

void ScreenCaptures::Capture(const std::string& fileName, int upsize) {
    // A multiple of 0 or less becomes 1.
    pending_.push_back({fileName, std::clamp(upsize, 1, render::ScreenCapture::kMaxUpsize)});
}

bool ScreenCaptures::WritePending(Renderer& renderer, const engine::World& world, int width, int height,
                                  const PointerState& pointer) {
    engine::Log& log = engine::Service<engine::Log>::Get();
    bool allWritten = true;
    for (const Request& request : pending_) {
        // Only the file's own name is used, so a capture always lands in the captures folder.
        const std::filesystem::path file = folder_ / std::filesystem::path(request.fileName).filename();
        // The pointer's position has to grow with the picture: at upsize 2, (100, 50) becomes
        // (200, 100).
        PointerState scaled = pointer;
        scaled.position = pointer.position * static_cast<float>(request.upsize);
        auto captured = renderer.Capture(world, width * request.upsize, height * request.upsize, scaled);
        engine::Problem problem;
        if (const auto* notDrawn = std::get_if<std::string>(&captured)) {
            problem = *notDrawn;
        } else {
            problem = WritePng(file, std::get<Image>(captured));
        }
        log.Write(problem ? "Screen capture failed: " + *problem : "Screen capture written to " + file.string());
        allWritten = allWritten && !problem;
    }
    // Failed requests go too, so none is tried again next frame.
    pending_.clear();
    return allWritten;
}

}  // namespace desktop

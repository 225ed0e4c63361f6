#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/desktop/Renderer.h"
#include "platform/engine/Problem.h"
#include "platform/render/ScreenCapture.h"

namespace desktop {

/// Writes an image as a PNG file, creating its folder, as the save's files are replaced (no link
/// followed, nothing left behind on failure); a message naming the file and why it could not.
engine::Problem WritePng(const std::filesystem::path& file, const Image& image);

/// The desktop's screen capture: requests made during a frame are drawn off-screen at their multiple
/// of the window's size once the frame is over, and written as PNG files into one folder.
class ScreenCaptures final : public render::ScreenCapture {
public:
    explicit ScreenCaptures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void Capture(const std::string& fileName, int upsize) override;
    /// Draws and writes the requests of the frame; each written file or failure goes to the debug log.
    /// False if any failed.
    bool WritePending(Renderer& renderer, const engine::World& world, int width, int height,
                      const PointerState& pointer);

private:
    struct Request {
        std::string fileName;
        int upsize = 1;
    };

    std::filesystem::path folder_;
    std::vector<Request> pending_;
};

}  // namespace desktop

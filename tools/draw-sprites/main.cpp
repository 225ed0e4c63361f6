// Draws the interface's sprites and the app's icons from code and writes them as PNG files.
// Usage: draw-sprites [SPRITES-FOLDER [ICONS-FOLDER]]
//   (default: the source tree's content/sprites and content/icons)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AdPictures.h"
#include "AppIcons.h"
#include "ParticleSprites.h"
#include "Sprites.h"

namespace {

// The name becomes the file's stem, and the function is called only when its turn to be written
// comes.
struct Sprite {
    const char* name;
    paint::Picture (*draw)();
};

}  // namespace

int main(int argc, char** argv) {
    // Each folder falls back on its own: with one argument, only the sprites go elsewhere and the
    // icons still go to their default folder.
    const std::filesystem::path folder = argc > 1 ? argv[1] : MICROWAVE_SPRITES_DIR;
    const std::filesystem::path iconFolder = argc > 2 ? argv[2] : MICROWAVE_ICONS_DIR;
    // The error is not looked at here. An existing folder is no error, and a folder that could not
    // be made shows up when the first file in it fails to open.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::create_directories(iconFolder, error);
    const Sprite sprites[] = {
        {"panel", sprites::Panel},
        {"button", sprites::Button},
        {"coin", sprites::Coin},
        {"energy", sprites::Energy},
        {"lock", sprites::Lock},
        {"unlock", sprites::Unlock},
        {"star", sprites::Star},
        {"calendar-day", sprites::CalendarDay},
        {"hand-tap", sprites::HandTap},
        {"hand-swipe", sprites::HandSwipe},
        {"start", sprites::Start},
        {"quit", sprites::Quit},
        {"play", sprites::Play},
        {"speed-normal", sprites::SpeedNormal},
        {"speed-fast", sprites::SpeedFast},
        {"music-on", sprites::MusicOn},
        {"music-off", sprites::MusicOff},
        {"sound-on", sprites::SoundOn},
        {"sound-off", sprites::SoundOff},
        {"trash", sprites::Trash},
    };
    // The house ads' pictures and card pieces, kept apart so the interface's list stays its own.
    const Sprite adPictures[] = {
        {"ad-spoon", ad_pictures::Spoon},         {"ad-soup", ad_pictures::Soup},
        {"ad-whisperer", ad_pictures::Whisperer}, {"ad-fork-free", ad_pictures::ForkFree},
        {"ad-cat-mat", ad_pictures::CatMat},      {"ad-cold-middle", ad_pictures::ColdMiddle},
        {"ad-popcorn", ad_pictures::Popcorn},     {"ad-fade", ad_pictures::Fade},
        {"ad-rays", ad_pictures::Rays},           {"ad-bubble", ad_pictures::Bubble},
    };
    // The particles' pictures, soft and white.
    const Sprite particleSprites[] = {
        {"fire", particle_sprites::Fire},     {"spark", particle_sprites::Spark}, {"smoke", particle_sprites::Smoke},
        {"plasma", particle_sprites::Plasma}, {"glow", particle_sprites::Glow},
    };
    // Returns false after naming the path on stderr; the callers turn that into exit code 1.
    const auto write = [](const std::filesystem::path& path, const paint::Picture& picture) {
        const std::string png = paint::EncodePng(picture);
        // Binary mode keeps the PNG's bytes as they are, where text mode on Windows would expand
        // newline bytes.
        std::ofstream file(path, std::ios::binary);
        // The flush brings out errors still held in the stream's buffer, such as a full disk,
        // before success is reported.
        if (png.empty() || !file.write(png.data(), static_cast<std::streamsize>(png.size())) || !file.flush()) {
            std::fprintf(stderr, "draw-sprites: cannot write %s\n", path.string().c_str());
            return false;
        }
        // The name column is 22 wide, the length of the longest stem, microwave-maskable-512.
        std::printf("%-22s %3dx%-3d  %s\n", path.stem().string().c_str(), picture.Width(), picture.Height(),
                    path.string().c_str());
        return true;
    };
    const auto writeSprite = [&](const Sprite& sprite) {
        // Draws the picture and writes it at once, so only one sprite is held in memory at a time.
        return write(folder / (std::string(sprite.name) + ".png"), sprite.draw());
    };
    // The first failure ends the run; files written before it stay on disk.
    for (const Sprite& sprite : sprites) {
        if (!writeSprite(sprite)) return 1;
    }
    for (const Sprite& sprite : adPictures) {
        if (!writeSprite(sprite)) return 1;
    }
    for (const Sprite& sprite : particleSprites) {
        if (!writeSprite(sprite)) return 1;
    }
    // One icon at each size launchers and browsers ask for, and the maskable one for home screens.
    for (const int size : {48, 64, 128, 192, 256, 512}) {
        // Each size is drawn afresh from the shapes, not shrunk from a larger picture. Size 48
        // gives microwave-48.png.
        if (!write(iconFolder / ("microwave-" + std::to_string(size) + ".png"), app_icons::AppIcon(size))) return 1;
    }
    // The size stands in both the name and the call, so change them together.
    if (!write(iconFolder / "microwave-maskable-512.png", app_icons::MaskableIcon(512))) return 1;
    // Reached only when each picture and icon has been written, so a build step can rely on the
    // exit code.
    return 0;
}

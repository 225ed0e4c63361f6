// Draws the interface's sprites from code and writes them as PNG files.
// Usage: draw-sprites [FOLDER]   (default: the source tree's content/sprites)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "AdPictures.h"
#include "ParticleSprites.h"
#include "Sprites.h"

namespace {

struct Sprite {
    const char* name;
    paint::Picture (*draw)();
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : MICROWAVE_SPRITES_DIR;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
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
        {"ad-spoon", ad_pictures::Spoon},
        {"ad-soup", ad_pictures::Soup},
        {"ad-whisperer", ad_pictures::Whisperer},
        {"ad-fork-free", ad_pictures::ForkFree},
        {"ad-cat-mat", ad_pictures::CatMat},
        {"ad-cold-middle", ad_pictures::ColdMiddle},
        {"ad-popcorn", ad_pictures::Popcorn},
        {"ad-fade", ad_pictures::Fade},
        {"ad-rays", ad_pictures::Rays},
        {"ad-bubble", ad_pictures::Bubble},
    };
    // The particles' pictures, soft and white.
    const Sprite particleSprites[] = {
        {"fire", particle_sprites::Fire},     {"spark", particle_sprites::Spark}, {"smoke", particle_sprites::Smoke},
        {"plasma", particle_sprites::Plasma}, {"glow", particle_sprites::Glow},
    };
    const auto write = [&folder](const Sprite& sprite) {
        const paint::Picture picture = sprite.draw();
        const std::filesystem::path path = folder / (std::string(sprite.name) + ".png");
        const std::string png = paint::EncodePng(picture);
        std::ofstream file(path, std::ios::binary);
        if (png.empty() || !file.write(png.data(), static_cast<std::streamsize>(png.size())) || !file.flush()) {
            std::fprintf(stderr, "draw-sprites: cannot write %s\n", path.string().c_str());
            return false;
        }
        std::printf("%-14s %3dx%-3d  %s\n", sprite.name, picture.Width(), picture.Height(), path.string().c_str());
        return true;
    };
    for (const Sprite& sprite : sprites) {
        if (!write(sprite)) return 1;
    }
    for (const Sprite& sprite : adPictures) {
        if (!write(sprite)) return 1;
    }
    for (const Sprite& sprite : particleSprites) {
        if (!write(sprite)) return 1;
    }
    return 0;
}

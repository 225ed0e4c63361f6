/*
 * Checks that decoding a sprite yields either pixels or a readable reason, the two alternatives of
 * one variant. The decode tests build their pictures in memory with the PNG writer and make bad
 * input by cutting or patching such a picture. The last test goes through LoadSprite and real
 * paths under the test temp directory, where the reason must also contain the path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "app/desktop/SpriteFile.h"

namespace {

using testing::HasSubstr;

// The writer takes a plain function pointer, so the lambda captures nothing and reaches the vector
// through the context pointer. The row stride is width * 4 because rgba is tightly packed, so it
// must hold width * height * 4 bytes.
std::vector<std::uint8_t> Png(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::vector<std::uint8_t> bytes;
    stbi_write_png_to_func(
        [](void* context, void* data, int size) {
            auto* out = static_cast<std::vector<std::uint8_t>*>(context);
            const auto* from = static_cast<const std::uint8_t*>(data);
            // Appends instead of assigning, so output handed over in several pieces still joins up
            // in order.
            out->insert(out->end(), from, from + size);
        },
        &bytes, width, height, 4, rgba.data(), width * 4);
    return bytes;
}

// Two pixels across, one down: opaque red, then half-clear blue.
const std::vector<std::uint8_t> kPixels = {255, 0, 0, 255, 0, 0, 255, 128};

TEST(SpriteFile, DecodesAPngIntoStraightRgbaRowsFromTheTop) {
    const auto decoded = desktop::DecodeSprite(Png(2, 1, kPixels));
    ASSERT_TRUE(std::holds_alternative<desktop::SpritePixels>(decoded)) << std::get<std::string>(decoded);
    const auto& sprite = std::get<desktop::SpritePixels>(decoded);
    EXPECT_EQ(sprite.width, 2);
    EXPECT_EQ(sprite.height, 1);
    // The second pixel tells straight from premultiplied alpha: blue 255 at alpha 128 would come
    // back as about 128 if it were premultiplied.
    EXPECT_EQ(sprite.rgba, kPixels);
}

TEST(SpriteFile, RefusesWhatIsNotAWholeSmallPngWithAReason) {
    const std::vector<std::uint8_t> png = Png(2, 1, kPixels);
    // The case below expects the picture to be blamed and not the header, so the cut has to fall
    // after the header.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    // A header that claims a picture far larger than any sprite, before any pixels are read.
    std::vector<std::uint8_t> huge = png;
    const std::uint8_t side[4] = {0x00, 0x00, 0x13, 0x88};  // 5000, big-endian, at the IHDR's width and height
    // The 8-byte signature, 4-byte chunk length and 4-byte chunk type put the width at offset 16
    // and the height at 20.
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a PNG file"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a PNG file"},
        // A damaged grey-map header the system's decoder once crashed on: only PNG reaches it.
        {"another format",
         {'P', '5', '5', '5', '5', '5', '\t', '7', '7', '2', '\t', '\t', '5', '5', '5', 0xff, 0xff},
         "not a PNG file"},
        {"signature alone", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "damaged PNG header"},
        {"truncated", truncated, "damaged picture"},
        {"huge", huge, "sprites are at most 4096 on a side"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        const auto decoded = desktop::DecodeSprite(bad.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded));
        EXPECT_THAT(std::get<std::string>(decoded), HasSubstr(bad.reason));
    }
}

TEST(SpriteFile, AFileThatCannotBeUsedIsNamedInTheReason) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "sprite-file-test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path damaged = folder / "damaged.png";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadSprite opens it.
    std::ofstream(damaged, std::ios::binary) << "\x89PNG\r\n\x1a\n but no more";
    const std::filesystem::path missing = folder / "missing.png";
    // Clears a leftover from an interrupted run; removing a file that is not there is no error.
    std::filesystem::remove(missing);

    for (const std::filesystem::path& file : {damaged, missing, folder}) {
        SCOPED_TRACE(file.string());
        const auto loaded = desktop::LoadSprite(file);
        ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
        EXPECT_THAT(std::get<std::string>(loaded), HasSubstr(file.string()));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

/*
 * Bakes the regular and bold faces of DejaVu Sans into one atlas of coverage bytes and keeps a
 * table of glyph placements for each face. Load reads both files, packs both faces with the same
 * list of code points and then turns the packed records into the two maps. Position i in that list
 * and in each array of packed records means the same character, so the list must not change
 * between packing and storing. Find then needs only the maps.
 */
#include "app/desktop/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace desktop {

namespace {

// Latin-1 covers the game's texts; the rest are the typographic marks texts tend to use.
constexpr std::array<char32_t, 12> kExtras = {U'–', U'—', U'‘', U'’', U'“', U'”', U'…', U'•', U'€', U'™', U'←', U'→'};

// Gives 95 + 96 + 12 + 1 = 204 codes per face, leaving out the control codes 127 to 159. It must
// keep '?', which Find falls back on.
std::vector<int> CodePoints() {
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c) codes.push_back(c);
    for (int c = 160; c < 256; ++c) codes.push_back(c);
    for (char32_t c : kExtras) codes.push_back(static_cast<int>(c));
    codes.push_back(0xFFFD);
    return codes;
}

// A file that cannot be opened gives an empty result, which Load treats as missing.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

std::variant<FontAtlas, std::string> FontAtlas::Load(const std::vector<std::filesystem::path>& folders) {
    std::vector<unsigned char> regularFile;
    std::vector<unsigned char> boldFile;
    std::string tried;
    for (const auto& folder : folders) {
        regularFile = ReadFile(folder / "DejaVuSans.ttf");
        boldFile = ReadFile(folder / "DejaVuSans-Bold.ttf");
        // Both faces must come from the same folder; one that holds a single face is passed over
        // and listed as tried.
        if (!regularFile.empty() && !boldFile.empty()) {
            break;
        }
        tried += (tried.empty() ? "" : ", ") + folder.string();
        // The check after the loop looks at the regular face alone, so a folder with only that
        // face must not leave its bytes here.
        regularFile.clear();
    }
    if (regularFile.empty()) {
        return "no font: DejaVuSans.ttf and DejaVuSans-Bold.ttf not found in " + tried +
               " (Debian package fonts-dejavu-core; scripts/install-deps.sh installs it)";
    }

    FontAtlas atlas;
    atlas.pixels_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    // The padding of 2 pixels keeps filtered sampling of one glyph from picking up its neighbours.
    if (stbtt_PackBegin(&pack, atlas.pixels_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr) == 0) {
        return std::string("font atlas: cannot start packing");
    }
    std::vector<int> codes = CodePoints();
    std::vector<stbtt_packedchar> regularChars(codes.size());
    std::vector<stbtt_packedchar> boldChars(codes.size());
    std::array<stbtt_pack_range, 1> range{};
    range[0].font_size = kBakedHeight;
    range[0].array_of_unicode_codepoints = codes.data();
    range[0].num_chars = static_cast<int>(codes.size());
    range[0].chardata_for_range = regularChars.data();
    const bool regularPacked = stbtt_PackFontRanges(&pack, regularFile.data(), 0, range.data(), 1) != 0;
    // Only the output array changes; the bold face goes into the same atlas, in the space the
    // regular one left.
    range[0].chardata_for_range = boldChars.data();
    const bool boldPacked = stbtt_PackFontRanges(&pack, boldFile.data(), 0, range.data(), 1) != 0;
    // Ends packing before the results are checked, so the packer's memory is released on failure
    // too.
    stbtt_PackEnd(&pack);
    if (!regularPacked || !boldPacked) {
        return std::string("font atlas: the font's characters do not fit or the font file is damaged");
    }

    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, regularFile.data(), stbtt_GetFontOffsetForIndex(regularFile.data(), 0)) == 0) {
        return std::string("font: DejaVuSans.ttf is damaged");
    }
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Converts font units to baked pixels. With an ascent of 1900 and a descent of -500 the scale
    // is 64 / 2400, and the ascent comes to about 50.7 pixels. The regular face's value serves
    // both faces.
    atlas.ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakedHeight);

    auto store = [&](const std::vector<stbtt_packedchar>& chars, std::map<char32_t, Glyph>& into) {
        for (std::size_t i = 0; i < codes.size(); ++i) {
            // Starting each character at 0, 0 makes its quad relative to the pen on the baseline.
            // The call also moves x on, which is dropped here because the advance is stored
            // separately.
            float x = 0.0f;
            float y = 0.0f;
            stbtt_aligned_quad quad;
            stbtt_GetPackedQuad(chars.data(), kAtlasSize, kAtlasSize, static_cast<int>(i), &x, &y, &quad, 0);
            Glyph& glyph = into[static_cast<char32_t>(codes[i])];
            glyph = {quad.x0, quad.y0, quad.x1, quad.y1, quad.s0, quad.t0, quad.s1, quad.t1, chars[i].xadvance};
        }
    };
    store(regularChars, atlas.regular_);
    store(boldChars, atlas.bold_);
    return atlas;
}

std::vector<std::filesystem::path> FontFolders(const std::filesystem::path& content) {
    return {content / "fonts", "/usr/share/fonts/truetype/dejavu"};
}

// The returned reference points into the atlas's own map, so it is good only as long as the atlas
// is.
const Glyph& FontAtlas::Find(char32_t code, bool bold) const {
    const auto& glyphs = bold ? bold_ : regular_;
    const auto found = glyphs.find(code);
    return found != glyphs.end() ? found->second : glyphs.at(U'?');
}

}  // namespace desktop

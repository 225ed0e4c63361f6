/*
 * Builds small WAV files in memory and checks that app::DecodeWav returns either a Sound or a
 * string saying what was wrong. One builder writes plain PCM and the other IMA ADPCM; both go
 * through the Put overloads and take their format fields from a struct, so a test can damage one
 * field and leave the rest well formed. The decode tests assert which alternative the result holds
 * before reading it. The last two tests run app::LoadSounds on a temporary folder with one bad
 * entry and on the shipped clips.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/WavFile.h"
#include "tests/support/TempFolder.h"

namespace {

void Put(std::vector<std::uint8_t>& bytes, std::string_view text) {
    // Byte by byte: GCC 12's optimiser reports a false overflow for a range insert here.
    for (const char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
}

// Writes the low size bytes of value, lowest first, as WAV numbers are little-endian: 22050
// (0x5622) in 2 bytes becomes 0x22, 0x56. Higher bytes are dropped, and size must not exceed 4,
// since shifting a 32-bit value by 32 or more is undefined.
void Put(std::vector<std::uint8_t>& bytes, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// The rejection cases fill these by position, so the order of the fields must stay as it is.
struct Format {
    std::uint32_t pcm = 1, channels = 1, rate = 22050, bits = 16;
};

// A WAV file with a format chunk, an odd-sized chunk to skip, and a data chunk of samples.
std::vector<std::uint8_t> Wav(const std::vector<std::int16_t>& samples, Format format = {}) {
    std::vector<std::uint8_t> bytes;
    Put(bytes, "RIFF");
    // The RIFF size is left at 0, so the accepted files also show that the decoder does not rely
    // on it.
    Put(bytes, 0, 4);
    Put(bytes, "WAVEfmt ");
    Put(bytes, 16, 4);
    Put(bytes, format.pcm, 2);
    Put(bytes, format.channels, 2);
    Put(bytes, format.rate, 4);
    // Byte rate and block align stay those of mono 16-bit sound whatever the format says, so the
    // stereo and 8-bit cases change just the field they are about.
    Put(bytes, format.rate * 2, 4);
    Put(bytes, 2, 2);
    Put(bytes, format.bits, 2);
    Put(bytes, "LIST");
    // The size leaves out the padding byte; a decoder that forgets the padding would look for the
    // data chunk one byte early.
    Put(bytes, 3, 4);
    Put(bytes, "abc");
    bytes.push_back(0);  // padding to an even length
    Put(bytes, "data");
    Put(bytes, static_cast<std::uint32_t>(samples.size() * 2), 4);
    for (std::int16_t s : samples) {
        // The cast keeps the two's complement bits: -1000 becomes 0xFC18, written as 0x18, 0xFC.
        Put(bytes, static_cast<std::uint16_t>(s), 2);
    }
    return bytes;
}

TEST(WavFile, DecodesMonoSixteenBitSkippingOtherChunks) {
    const auto decoded = app::DecodeWav(Wav({0, 1000, -1000, 32767}));
    // The streamed std::get runs only when the assertion fails, which is when the variant holds
    // the reason; on success it would throw.
    ASSERT_TRUE(std::holds_alternative<app::Sound>(decoded)) << std::get<std::string>(decoded);
    EXPECT_EQ(std::get<app::Sound>(decoded).samples, (std::vector<std::int16_t>{0, 1000, -1000, 32767}));
}

TEST(WavFile, RejectsWhatItCannotPlayWithAReason) {
    std::vector<std::uint8_t> truncated = Wav({1, 2, 3});
    // The data chunk still claims 6 bytes, but 3 remain.
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> noData = Wav({});
    // With no samples the file ends in the data chunk's 8-byte header, so this removes the chunk
    // altogether.
    noData.resize(noData.size() - 8);
    struct Case {
        std::string what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF/WAVE file"},
        {"stereo", Wav({1, 2}, {1, 2, 22050, 16}), "2 channel(s)"},
        {"8-bit", Wav({1, 2}, {1, 1, 22050, 8}), "8 bits"},
        {"44.1 kHz", Wav({1, 2}, {1, 1, 44100, 16}), "44100 Hz"},
        {"compressed", Wav({1, 2}, {3, 1, 22050, 16}), "format 3"},
        {"truncated", truncated, "runs past the end"},
        {"no data", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        const auto decoded = app::DecodeWav(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.what;
        EXPECT_NE(std::get<std::string>(decoded).find(c.message), std::string::npos)
            << c.what << ": " << std::get<std::string>(decoded);
    }
}

// The defaults agree with each other: a 7-byte block is a 4-byte header, which carries the first
// sample, and 3 bytes of two 4-bit codes each, so it holds 1 + 3 * 2 = 7 samples. Changing
// blockAlign or samplesPerBlock alone breaks that match.
struct AdpcmFormat {
    std::uint32_t tag = 0x11, channels = 1, rate = 22050, bits = 4, blockAlign = 7, samplesPerBlock = 7;
    bool extension = true;
    std::optional<std::uint32_t> factSamples = std::nullopt;
    std::uint32_t factSize = 4;
};

// An IMA ADPCM WAV file: format chunk with its extension, fact chunk when given, data chunk.
std::vector<std::uint8_t> AdpcmWav(const std::vector<std::uint8_t>& data, AdpcmFormat format = {}) {
    std::vector<std::uint8_t> bytes;
    Put(bytes, "RIFF");
    Put(bytes, 0, 4);
    Put(bytes, "WAVEfmt ");
    // The extension adds 4 bytes to the basic 16: its own 2-byte length and the samples per block.
    Put(bytes, format.extension ? 20 : 16, 4);
    Put(bytes, format.tag, 2);
    Put(bytes, format.channels, 2);
    Put(bytes, format.rate, 4);
    Put(bytes, format.rate / 2, 4);
    Put(bytes, format.blockAlign, 2);
    Put(bytes, format.bits, 2);
    if (format.extension) {
        Put(bytes, 2, 2);
        Put(bytes, format.samplesPerBlock, 2);
    }
    if (format.factSamples) {
        Put(bytes, "fact");
        Put(bytes, format.factSize, 4);
        // The count takes as many bytes as the chunk declares, so a factSize of 2 gives a
        // well-formed chunk that is too small for a 32-bit count.
        Put(bytes, *format.factSamples, static_cast<int>(format.factSize));
    }
    Put(bytes, "data");
    Put(bytes, static_cast<std::uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    if (data.size() % 2 != 0) bytes.push_back(0);
    return bytes;
}

// Two 7-byte blocks: one that steps up and down from a small step, and one whose step index (200)
// counts as the table's last and drives the samples into both ends; its last byte's two zero codes
// climb back by an eighth of the step each, as the step shrinks.
const std::vector<std::uint8_t> kBlocks = {0x64, 0x00, 0x00, 0x00, 0x74, 0x0C, 0x3F,
                                           0x00, 0x7D, 200,  0x00, 0xF7, 0x98, 0x00};
// The first block starts at 100 with step 7. Its byte 0x74 is read low half first: code 4 adds 7 +
// 7/8, giving 107, and moves the step to 9; code 7 then adds 9 + 4 + 2 + 1 = 16, giving 123. In
// the second block, code 7 at the largest step would carry 32000 past 32767, so the sample is
// clamped there.
const std::vector<std::int16_t> kBlocksDecoded = {100,   107,   123,    102,    104,    66,     104,
                                                  32000, 32767, -28669, -32764, -32768, -29383, -26306};

TEST(WavFile, DecodesImaAdpcmAsFarAsTheFactChunkCounts) {
    struct Case {
        std::string what;
        std::vector<std::uint8_t> bytes;
        std::size_t samples;
    };
    // The second block keeps its header and 2 code bytes, so it yields 1 + 4 = 5 samples and the
    // file 12.
    const std::vector<std::uint8_t> cutShort(kBlocks.begin(), kBlocks.end() - 1);
    const std::vector<Case> cases = {
        {"fact chunk", AdpcmWav(kBlocks, {.factSamples = 10}), 10},
        {"no fact chunk: every sample the blocks hold", AdpcmWav(kBlocks), 14},
        {"last block cut short after its header", AdpcmWav(cutShort), 12},
        {"fact chunk counting nothing", AdpcmWav(kBlocks, {.factSamples = 0}), 0},
    };
    for (const Case& c : cases) {
        const auto decoded = app::DecodeWav(c.bytes);
        ASSERT_TRUE(std::holds_alternative<app::Sound>(decoded)) << c.what << ": " << std::get<std::string>(decoded);
        EXPECT_EQ(std::get<app::Sound>(decoded).samples,
                  std::vector<std::int16_t>(kBlocksDecoded.begin(),
                                            kBlocksDecoded.begin() + static_cast<std::ptrdiff_t>(c.samples)))
            << c.what;
    }
}

TEST(WavFile, RejectsDamagedImaAdpcmNamingTheField) {
    struct Case {
        std::string what;
        std::vector<std::uint8_t> bytes;
        std::string message;
    };
    const std::vector<std::uint8_t> intoHeader(kBlocks.begin(), kBlocks.begin() + 9);
    // Block align 4 is paired with 1 sample so that the counts agree and the missing room for
    // codes is the only fault. A block of 65535 bytes would hold 1 + 65531 * 2 = 131063 samples,
    // more than the 16-bit field can state.
    const std::vector<Case> cases = {
        {"16-bit ADPCM", AdpcmWav(kBlocks, {.bits = 16}), "format 17, 1 channel(s), 16 bits"},
        {"stereo", AdpcmWav(kBlocks, {.channels = 2}), "2 channel(s)"},
        {"no extension", AdpcmWav(kBlocks, {.extension = false}), "too short for IMA ADPCM's samples per block"},
        {"block align within the header", AdpcmWav(kBlocks, {.blockAlign = 4, .samplesPerBlock = 1}),
         "block align 4 leaves no room"},
        {"samples per block off by one", AdpcmWav(kBlocks, {.samplesPerBlock = 8}),
         "samples per block 8 does not match block align 7, which holds 7"},
        {"huge block align", AdpcmWav(kBlocks, {.blockAlign = 65535, .samplesPerBlock = 65535}),
         "samples per block 65535 does not match block align 65535"},
        {"fact chunk too short", AdpcmWav(kBlocks, {.factSamples = 3, .factSize = 2}), "fact chunk too short"},
        {"fact counts past the data", AdpcmWav(kBlocks, {.factSamples = 15}),
         "fact chunk counts 15 samples, but the data chunk holds 14"},
        {"huge fact count", AdpcmWav(kBlocks, {.factSamples = 0xFFFFFFFFu}), "fact chunk counts 4294967295"},
        {"data ends in a block header", AdpcmWav(intoHeader), "data chunk ends 2 byte(s) into the header"},
    };
    for (const Case& c : cases) {
        const auto decoded = app::DecodeWav(c.bytes);
        ASSERT_TRUE(std::holds_alternative<std::string>(decoded)) << c.what;
        EXPECT_NE(std::get<std::string>(decoded).find(c.message), std::string::npos)
            << c.what << ": " << std::get<std::string>(decoded);
    }
}

TEST(WavFile, AFolderNamedLikeASoundIsSkippedWithAReasonAndTheRestLoad) {
    testing_support::TempFolder folder;
    const std::vector<std::uint8_t> good = Wav({5, 6});
    testing_support::WriteFile(folder.Path() / "good.wav", std::string(good.begin(), good.end()));
    // A directory can carry the .wav ending too; it must be reported without stopping the good
    // file from loading.
    std::filesystem::create_directory(folder.Path() / "folder.wav");

    const app::SoundFolder sounds = app::LoadSounds(folder.Path());
    EXPECT_EQ(sounds.sounds.size(), 1u);
    EXPECT_TRUE(sounds.sounds.contains("good"));
    ASSERT_EQ(sounds.problems.size(), 1u);
    EXPECT_NE(sounds.problems[0].find("folder.wav: not a regular file"), std::string::npos) << sounds.problems[0];
}

TEST(WavFile, TheShippedClipsAllLoadAndAreShortAndAudible) {
    const app::SoundFolder folder = app::LoadSounds(std::filesystem::path(MICROWAVE_CONTENT_DIR) / "sounds");
    EXPECT_TRUE(folder.problems.empty()) << folder.problems.front();
    std::set<std::string> names;
    for (const auto& [name, sound] : folder.sounds) {
        names.insert(name);
        EXPECT_GT(sound.Length(), 0.01f) << name;
        EXPECT_LT(sound.Length(), 10.0f) << name;
        int loudest = 0;
        // An int can hold the magnitude of -32768, which an int16_t cannot.
        for (std::int16_t s : sound.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        EXPECT_GT(loudest, 3000) << name << " is nearly silent";
    }
    // Only a missing name fails here; further clips are allowed but must meet the limits above.
    for (const char* expected :
         {"click", "oven-hum", "oven-ding", "impact", "pop", "spark", "fire", "coin", "reward-count", "unlock", "claim",
          "music-menu", "music-play", "music-story", "sting-good", "sting-bad"}) {
        EXPECT_TRUE(names.contains(expected)) << expected;
    }

    audio::AudioClipLibrary clips;
    app::AddClips(folder, clips);
    ASSERT_NE(clips.Find("oven-ding"), nullptr);
    EXPECT_NEAR(clips.Find("oven-ding")->length, 1.4f, 1e-3f);
}

}  // namespace

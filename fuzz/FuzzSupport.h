#pragma once
// What the fuzz targets share: how a broken promise stops the run, a clock that never moves, and a
// scratch folder for the files a target writes its input to.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/engine/Clock.h"

namespace fuzz {

/// A clock that never moves, so a run depends on its input only.
class FixedClock final : public engine::Clock {
public:
    engine::Ticks UtcNow() const override { return 638'000'000'000'000'000; }
    engine::Ticks LocalNow() const override { return UtcNow(); }
};

/// Stops the run so that libFuzzer keeps the input that broke what.
[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

/// A folder of the process's own under the temporary one, made on first use and kept for the run.
inline std::filesystem::path ScratchFolder(std::string_view target) {
    static const std::filesystem::path folder = [target] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("microwave-" + std::string(target) + "-fuzz-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// Writes the input as the folder's only file, so that nothing a run before left there (a file
/// kept aside as damaged, say) counts; returns its path.
inline std::filesystem::path WriteInputAlone(const std::filesystem::path& folder, std::string_view name,
                                             const std::uint8_t* data, std::size_t size) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(entry.path());
    }
    const std::filesystem::path file = folder / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz

#pragma once
// What the fuzz targets share: how a broken promise stops the run, and a scratch folder for the
// files a target writes its input to.

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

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

}  // namespace fuzz

/*
 * Reads a whole file into memory, but only after checking that it exists, is a regular file and is
 * within the caller's size limit; each refusal comes back as a message with the path.
 */
#include "app/desktop/AssetFile.h"

#include <fstream>
#include <system_error>

namespace desktop {

std::variant<std::vector<std::uint8_t>, std::string> ReadAssetFile(const std::filesystem::path& file,
                                                                   std::uintmax_t maxBytes, std::string_view kind) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (!std::filesystem::exists(status)) {
        return "no file " + file.string();
    }
    if (!std::filesystem::is_regular_file(status)) {
        return file.string() + " is not a file";
    }
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > maxBytes) {
        return "cannot read " + file.string() +
               (error ? ": " + error.message() : ": larger than any " + std::string(kind));
    }
    std::ifstream in(file, std::ios::binary);
    // An empty file gives an empty vector, not a message. One that shrank since it was measured
    // reads short, which sets the fail flag.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Read through the stream, which turns a failing read into a flag instead of throwing.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return "cannot read " + file.string();
    }
    return bytes;
}

}  // namespace desktop

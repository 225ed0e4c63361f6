// Opens the input as a preferences file, saves it and opens the saved file again: every value read
// from the input must read the same from the saved file.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/engine/FloatBits.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/FilePreferenceStore.h"

namespace {

/// Keys the input may hold, whatever the file's layout: its runs of plain characters.
std::set<std::string> CandidateKeys(std::string_view input) {
    std::set<std::string> keys{"", "Money"};
    std::string run;
    for (const char c : input) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (plain) {
            run += c;
        } else if (!run.empty()) {
            keys.insert(std::exchange(run, {}));
        }
        if (keys.size() >= 64) {
            break;
        }
    }
    if (!run.empty()) {
        keys.insert(run);
    }
    return keys;
}

/// What a store answers for each key, in every kind; defaults that no file can hold stand for absent.
struct Reading {
    std::vector<std::int32_t> ints;
    std::vector<std::uint32_t> floatBits;
    std::vector<std::string> strings;

    Reading(const prefs::PreferenceStore& store, const std::set<std::string>& keys) {
        for (const std::string& key : keys) {
            ints.push_back(store.GetInt(key, -123456789));
            floatBits.push_back(engine::FloatBits(store.GetFloat(key, -1.25e-33f)));
            strings.push_back(store.GetString(key, std::string_view("\0absent", 7)));
        }
    }
    bool operator==(const Reading&) const = default;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log silent(nullptr);
    static engine::ScopedService<engine::Log> services(silent);
    const std::filesystem::path file =
        fuzz::WriteInputAlone(fuzz::ScratchFolder("prefs"), "preferences.txt", data, size);

    const std::set<std::string> keys = CandidateKeys(std::string_view(reinterpret_cast<const char*>(data), size));
    std::optional<Reading> before;
    {
        prefs::FilePreferenceStore store(file);
        before.emplace(store, keys);
        if (!store.Save()) {
            return 0;  // refused, so there is nothing saved to compare
        }
    }
    const prefs::FilePreferenceStore reopened(file);
    if (!(Reading(reopened, keys) == *before)) {
        std::fprintf(stderr, "a value read from the file changed after a save and a reopen\n");
        std::abort();
    }
    return 0;
}

// Writes a preferences file with values of every kind through the store itself, as the prefs
// fuzzer's seed: the file's layout is the store's own business.
// Usage: fuzz_prefs_seed FILE

#include <cstdio>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/prefs/FilePreferenceStore.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_prefs_seed FILE\n");
        return 2;
    }
    engine::Log log(stderr);
    engine::ScopedService<engine::Log> services(log);
    std::filesystem::remove(argv[1]);
    prefs::FilePreferenceStore store(argv[1]);
    store.SetInt("Energy", 5);
    store.SetInt("Negative", -2147483647 - 1);
    store.SetFloat("Money", 1234.5f);
    store.SetFloat("Tiny", 1e-45f);
    store.SetString("Name", "line\nbreak \"quoted\" = \xc3\xa9");
    store.SetString("Empty", "");
    return store.Save() ? 0 : 1;
}

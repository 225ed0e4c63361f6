// Opens the input as the desktop's window settings file (remembered beside the preferences). Any
// bytes give a window within the bounds the file allows, or none; a window read saves and reads back
// the same, and a save after a damaged file leaves a file that reads.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "app/desktop/Window.h"
#include "app/desktop/WindowMemory.h"
#include "fuzz/FuzzSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log silent(nullptr);
    static engine::ScopedService<engine::Log> services(silent);
    const std::filesystem::path folder = fuzz::ScratchFolder("window");
    fuzz::WriteInputAlone(folder, "preferences.txt.window", data, size);
    const desktop::WindowMemory memory(folder / "preferences.txt");

    const std::optional<desktop::WindowState> state = memory.Load();
    if (state &&
        (state->width < desktop::WindowSettings::kMinWidth || state->width > desktop::WindowMemory::kMaxSide ||
         state->height < desktop::WindowSettings::kMinHeight || state->height > desktop::WindowMemory::kMaxSide)) {
        fuzz::Fail("a window settings file gave a size out of bounds");
    }
    const desktop::WindowState saved = state.value_or(desktop::WindowState{540, 960, false});
    if (!memory.Save(saved)) fuzz::Fail("the window settings file could not be saved");
    if (memory.Load() != saved) fuzz::Fail("a saved window read back differently");
    return 0;
}

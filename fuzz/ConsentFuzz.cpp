// Opens the input as the ad network's consent file (remembered beside the preferences). Any bytes
// give a status or a reason; a status read saves and reads back the same, and a save after a damaged
// file leaves a file that reads.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file =
        fuzz::WriteInputAlone(fuzz::ScratchFolder("consent"), "preferences.txt.ad-consent", data, size);
    const ads::ConsentMemory memory(file);

    std::string problem;
    const std::optional<ads::ConsentStatus> status = memory.Load(problem);
    if (status.has_value() == !problem.empty())
        fuzz::Fail("a consent file gave both a status and a problem, or neither");

    const ads::ConsentStatus saved = status.value_or(ads::ConsentStatus::Required);
    if (memory.Save(saved)) fuzz::Fail("the consent file could not be saved");
    if (memory.Load(problem) != saved || !problem.empty()) fuzz::Fail("a saved consent status read back differently");
    return 0;
}

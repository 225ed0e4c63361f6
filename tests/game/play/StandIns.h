#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace play_testing {

template <std::size_t N>
struct Name {
    constexpr Name(const char (&text)[N]) { std::copy_n(text, N, chars); }
    char chars[N];
};

/// Takes the place of a component another module defines, under its type name: it counts how often
/// it was enabled and records the operations called on it.
template <Name TypeNameText>
class StandIn final : public engine::Component {
public:
    static constexpr std::string_view TypeName{TypeNameText.chars, sizeof(TypeNameText.chars) - 1};
    static void Describe(engine::TypeBuilder<StandIn>& type) { type.Operation("RefreshData", &StandIn::RefreshData); }

    int enables = 0;
    std::vector<std::string> calls;

    void RefreshData() { calls.emplace_back("RefreshData"); }

protected:
    void OnEnable() override { ++enables; }
};

using EnergyTextUI = StandIn<"EnergyTextUI">;
using EnergyTimeToRefillTextUI = StandIn<"EnergyTimeToRefillTextUI">;

inline void RegisterStandIns() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<EnergyTextUI>();
    registry.Register<EnergyTimeToRefillTextUI>();
}

}  // namespace play_testing

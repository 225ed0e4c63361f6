#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace game {

// Components the authored scenes carry that do nothing in this game. They stay known types so
// the scenes load as authored.

/// Marks a canvas that a desktop build would scale differently. Every canvas already fits its
/// reference area to the screen on every platform, so there is nothing left for it to do.
class NonMobileCanvasScaler final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "NonMobileCanvasScaler";
};

/// A development placeholder with no behaviour.
class Tester final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Tester";
};

}  // namespace game

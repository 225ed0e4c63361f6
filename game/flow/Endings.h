#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

/// Which ending the player saw last, kept as the story lane so that it lasts until the save is
/// deleted; no lane (-1) means none seen, or a lane that failed its check.
inline constexpr std::int32_t kBadEndingLane = 0;
inline constexpr std::int32_t kGoodEndingLane = 1;

/// In the scene after an ending: moves on to the end-of-game message before its first frame.
class PostEnding final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "PostEnding";

protected:
    void OnFirstFrame() override;
};

/// In an ending cutscene: records which ending this is before its first frame.
class EndingSeen final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EndingSeen";
    static void Describe(engine::TypeBuilder<EndingSeen>& type);

    bool goodEnding = false;

protected:
    void OnFirstFrame() override;
};

/// Shows the tip that points to the ending not seen: afterGoodEnding after the good one, else
/// afterBadEnding (also when no ending was recorded: the bad one is by far the likelier).
class EndingTip final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EndingTip";
    static void Describe(engine::TypeBuilder<EndingTip>& type);

    engine::Ref<engine::GameObject> afterGoodEnding;
    engine::Ref<engine::GameObject> afterBadEnding;

    engine::Problem Validate() const;

protected:
    void OnCreate() override;
};

}  // namespace game

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace audio {
class AudioSource;
}

namespace game {

class FireManager;
class GameMaster;
class RefusalNotices;

/// Turns a swipe into a thrown item. Sits at the mouth of the oven; each released swipe asks the play
/// controller whether the throw may happen (it pays and counts it) and then throws a copy of the
/// selected item into the oven, sideways and upwards as the swipe goes and harder the longer it is.
/// A swipe over the user interface is cancelled, so releasing over a button never throws.
class Thrower final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "Thrower";
    static void Describe(engine::TypeBuilder<Thrower>& type);

    /// Force per screen-size unit of swipe.
    static constexpr float swipeDistanceMultiplier = 3000.0f;

    /// One template per item, by item index; an empty slot throws nothing.
    std::vector<engine::TemplateRef> objectsToThrow;
    std::string throwSound;
    engine::Ref<GameMaster> gameMaster;
    /// Handed to every thrown item.
    engine::Ref<FireManager> fireManager;
    /// Optional: told where a refused swipe was released, to say why there.
    engine::Ref<RefusalNotices> refusalNotices;

    /// A raycast of the user interface at the pointer hits at least one element.
    bool IsPointerOverUIObject() const;
    /// One throw for a swipe between two screen positions in pixels.
    void ThrowObject(engine::Vector3 start, engine::Vector3 end);

    bool IsSwiping() const { return mouseDown_; }

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    /// The swipe tracking.
    void OnFrame() override;
    /// A swipe in progress is forgotten while the thrower is off.
    void OnDisable() override;

private:
    /// Sideways and upwards as the swipe goes, forwards by its length.
    engine::Vector3 SwipeForce(engine::Vector3 start, engine::Vector3 end) const;

    engine::Vector3 start_{};
    bool mouseDown_ = false;
    engine::Ref<audio::AudioSource> audioSource_;
};

}  // namespace game

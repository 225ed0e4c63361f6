#include "game/play/Thrower.h"

#include <cmath>

#include "game/play/FireManager.h"
#include "game/play/GameMaster.h"
#include "game/play/Microwaveable.h"
#include "game/play/RefusalNotices.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Template.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/EventSystem.h"

namespace game {

void Thrower::Describe(engine::TypeBuilder<Thrower>& type) {
    type.Field("objectsToThrow", &Thrower::objectsToThrow)
        .Field("throwSound", &Thrower::throwSound)
        .Field("gameMaster", &Thrower::gameMaster)
        .Field("fireManager", &Thrower::fireManager)
        .Field("refusalNotices", &Thrower::refusalNotices)
        .Validation(&Thrower::Validate);
}

engine::Problem Thrower::Validate() const {
    if (!gameMaster) {
        return std::string("field \"gameMaster\": must name the play controller that allows each throw");
    }
    return std::nullopt;
}

void Thrower::OnFirstFrame() { audioSource_ = Object().GetComponent<audio::AudioSource>(); }

void Thrower::OnDisable() { mouseDown_ = false; }

bool Thrower::IsPointerOverUIObject() const {
    // With either system absent the answer is false, so a world without an interface never blocks
    // a swipe.
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    const auto* input = GetWorld().FindSystem<input::InputSystem>();
    return events != nullptr && input != nullptr && !events->RaycastAll(input->PointerPosition()).empty();
}

void Thrower::OnFrame() {
    const auto* input = GetWorld().FindSystem<input::InputSystem>();
    if (input == nullptr) {
        return;
    }
    // Idle with no press or release, the pointer's place changes nothing, so the interface is only
    // raycast when it matters. The event system also remembers a tap on a dialog its click closed.
    const bool matters = mouseDown_ || input->PointerWentDown() || input->PointerWentUp();
    const auto* events = GetWorld().FindSystem<ui::EventSystem>();
    if (matters && ((events != nullptr && events->PointerEventOverInterface()) || IsPointerOverUIObject())) {
        mouseDown_ = false;
        return;
    }
    if (input->PointerWentDown() && !mouseDown_) {
        mouseDown_ = true;
        start_ = input->PointerPosition();
    }
    if (input->PointerWentUp() && mouseDown_) {
        mouseDown_ = false;
        ThrowObject(start_, input->PointerPosition());
    }
}

engine::Vector3 Thrower::SwipeForce(engine::Vector3 start, engine::Vector3 end) const {
    const auto* input = GetWorld().FindSystem<input::InputSystem>();
    const int width = input != nullptr ? input->ScreenWidth() : input::InputSystem::kDefaultScreenWidth;
    const int height = input != nullptr ? input->ScreenHeight() : input::InputSystem::kDefaultScreenHeight;
    // A fraction of the screen, so portrait and landscape throw alike.
    const float dx = (end.x - start.x) / static_cast<float>(width);
    const float dy = (end.y - start.y) / static_cast<float>(height);
    // On a 1080 by 1920 screen a swipe straight up by 960 pixels gives dx 0, dy 0.5 and length
    // 0.5, so the force is (0, 1500, 1500).
    return engine::Vector3{dx, dy, std::sqrt(dx * dx + dy * dy)} * swipeDistanceMultiplier;
}

void Thrower::ThrowObject(engine::Vector3 start, engine::Vector3 end) {
    if (objectsToThrow.empty() || !gameMaster) {
        return;
    }
    // The controller shows why when it refuses; the notices say it again by the finger.
    if (!gameMaster->ThrowerCanThrow()) {
        if (refusalNotices) {
            refusalNotices->ThrowRefused(end);
        }
        return;
    }
    // A selection without a slot throws like an empty slot.
    const int index = gameMaster->throwObjectIndex;
    const bool hasSlot = index >= 0 && static_cast<std::size_t>(index) < objectsToThrow.size();
    if (const engine::TemplateRef item = hasSlot ? objectsToThrow[static_cast<std::size_t>(index)] : nullptr) {
        const engine::Vector3 mouth = GetTransform().Position() + engine::Vector3{0.0f, 0.5f, 0.5f};
        // A scene that holds too many objects refuses the copy: nothing flies, as from an empty slot.
        if (engine::GameObject* copy =
                GetWorld().Instantiate(*item, mouth, engine::Service<engine::RandomSource>::Get().Orientation())) {
            if (auto* cooking = copy->GetComponent<Microwaveable>()) {
                cooking->fireManager = fireManager;
            }
            if (auto* body = copy->GetComponent<physics::RigidBody>()) {
                body->SetRotation(engine::Service<engine::RandomSource>::Get().Orientation());
                body->AddForce(SwipeForce(start, end));
            }
        }
    }
    if (!throwSound.empty() && audioSource_) {
        audioSource_->clip = throwSound;
        if (audioSource_->IsPlaying()) {
            audioSource_->Stop();
        }
        audioSource_->Play();
    }
}

}  // namespace game

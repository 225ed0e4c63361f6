#pragma once

#include <utility>

#include "platform/engine/Ref.h"

namespace ads {

/// Wraps an SDK callback so it reaches its owner only while the owner lives: the owner is held by a
/// weak handle, and a callback that arrives after the owner was destroyed (or was marked for
/// destruction this frame) is dropped. The callable receives the owner first, then the SDK's
/// arguments:
///   sdk.Initialize(ads::WhileAlive(*this, [](Initializer& self) { self.OnInitialized(); }));
template <class Owner, class Callback>
auto WhileAlive(Owner& owner, Callback callback) {
    return [target = engine::Ref<Owner>(owner), callback = std::move(callback)](auto&&... args) {
        Owner* alive = target.Get();
        if (alive == nullptr) return;
        if constexpr (requires { alive->IsDestroyed(); }) {
            if (alive->IsDestroyed()) return;
        }
        callback(*alive, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace ads

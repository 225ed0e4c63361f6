/*
 * Plays back the stored calls in order, resolving each one afresh: first the target object, then a
 * live component of the wanted type on it, then the operation with its stored argument. A call
 * that cannot be resolved is logged and the rest still run.
 */
#include "platform/engine/SceneEvent.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Service.h"

namespace engine {

void SceneEvent::Invoke() const {
    // By index and by copy: a called operation may add calls to this very event.
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        // Growing calls_ can move its storage, so a reference into it could dangle during the
        // call. The loop reads size() again on each pass, so a call added meanwhile also runs in
        // this Invoke.
        const Call call = calls_[i];
        const std::string what = call.type->Name() + "." + call.operation->name;
        GameObject* target = call.target.Get();
        if (target == nullptr || target->IsDestroyed()) {
            Service<Log>::Get().Write("SceneEvent: the object of " + what + " no longer exists");
            continue;
        }
        Component* receiver = nullptr;
        // With several matching components, the first live one in component order receives the
        // call and the others do not.
        for (const auto& component : target->Components()) {
            if (!component->IsDestroyed() && call.type->IsInstance(*component)) {
                receiver = component.get();
                break;
            }
        }
        if (receiver == nullptr) {
            Service<Log>::Get().Write("SceneEvent: \"" + target->Path() + "\" has no " + call.type->Name() + " for " +
                                      what);
            continue;
        }
        call.operation->invoke(*receiver, call.argument);
    }
}

}  // namespace engine

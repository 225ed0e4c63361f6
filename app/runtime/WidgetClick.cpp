#include "app/runtime/WidgetClick.h"

#include "app/runtime/Session.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Layout.h"

namespace app {

engine::Vector3 WidgetCentre(Session& session, const engine::GameObject& widget) {
    const ui::Rect rect = ui::ScreenRect(widget, session.Events().Screen());
    return {(rect.xMin + rect.xMax) * 0.5f, (rect.yMin + rect.yMax) * 0.5f, 0.0f};
}

engine::Problem WhyNotClickable(Session& session, const engine::GameObject& widget, const std::string& what) {
    // The input layer drops a press fed before the new scene has had a frame on screen.
    if (!session.Input().SceneShown(session.World())) {
        return what + " (\"" + widget.Path() + "\") cannot be clicked yet: its scene has only just loaded";
    }
    const auto hits = session.Events().RaycastAll(WidgetCentre(session, widget));
    // The press must land on the widget itself or a part of it, not on something drawn over it.
    if (!hits.empty()) {
        for (const engine::GameObject* node = hits.front().object; node != nullptr; node = node->Parent()) {
            if (node == &widget) {
                return std::nullopt;
            }
        }
    }
    return what + " (\"" + widget.Path() + "\") cannot be clicked: " +
           (hits.empty() ? std::string("nothing is under its centre")
                         : "\"" + hits.front().object->Path() + "\" covers it");
}

}  // namespace app

#include "app/desktop/BrowserProbe.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

#include "app/desktop/PortraitFrame.h"
#include "app/desktop/Window.h"
#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "app/selfplay/SceneQueries.h"
#include "game/play/GameMaster.h"
#include "game/state/GameProgress.h"

namespace desktop {

namespace {

app::Session* probedSession = nullptr;
const Window* probedWindow = nullptr;

nlohmann::json Widget(const std::string& path) {
    engine::World& world = probedSession->World();
    const engine::GameObject* widget = world.Find(path);
    if (widget == nullptr) return {{"found", false}};
    nlohmann::json answer{{"found", true}};
    if (auto whyNot = app::WhyNotClickable(*probedSession, *widget, path)) {
        answer["clickable"] = false;
        answer["why"] = *whyNot;
    } else {
        answer["clickable"] = true;
    }
    // The session's screen is the portrait frame's pixels, y up; the page counts CSS pixels, y down.
    const PixelGeometry geometry = probedWindow->Geometry();
    const PortraitFrame frame = PortraitFrame::In(geometry.width, geometry.height);
    const engine::Vector3 at = app::WidgetCentre(*probedSession, *widget);
    answer["x"] = (static_cast<float>(frame.x) + at.x) / geometry.perUnitX;
    answer["y"] = (static_cast<float>(geometry.height) - (static_cast<float>(frame.y) + at.y)) / geometry.perUnitY;
    return answer;
}

}  // namespace

void ExposeToPage(app::Session& session, const Window& window) {
    probedSession = &session;
    probedWindow = &window;
}

}  // namespace desktop

extern "C" EMSCRIPTEN_KEEPALIVE const char* microwave_probe(const char* path) {
    static std::string answer;
    if (desktop::probedSession == nullptr) return "{}";
    const engine::World& world = desktop::probedSession->World();
    nlohmann::json state{{"scene", world.SceneName()}, {"money", game::GameProgress::GetMoney()}};
    if (const auto* master = selfplay::FindInScene<game::GameMaster>(world)) {
        state["play"] = {{"placesLeft", master->RemainingCapacity()},
                         {"microwaving", master->IsMicrowaving()},
                         {"coinsCounted", master->spawnedCoinCount}};
    }
    // Where the game's portrait frame lies on the page, in CSS pixels from the canvas's top left.
    const desktop::PixelGeometry geometry = desktop::probedWindow->Geometry();
    const desktop::PortraitFrame frame = desktop::PortraitFrame::In(geometry.width, geometry.height);
    state["frame"] = {{"left", static_cast<float>(frame.x) / geometry.perUnitX},
                      {"top", static_cast<float>(geometry.height - frame.y - frame.height) / geometry.perUnitY},
                      {"width", static_cast<float>(frame.width) / geometry.perUnitX},
                      {"height", static_cast<float>(frame.height) / geometry.perUnitY}};
    if (path != nullptr && *path != '\0') state["widget"] = desktop::Widget(path);
    answer = state.dump();
    return answer.c_str();
}

/*
 * Answers a page's question about the running game with a JSON string. ExposeToPage stores the
 * session and window, and the exported function reads them afresh at each call, converting places
 * from frame pixels to the page's coordinates on the way out. It changes nothing in the game.
 */
#include "app/desktop/BrowserProbe.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

#include "app/desktop/PortraitFrame.h"
#include "app/desktop/Window.h"
#include "app/runtime/Session.h"
#include "app/runtime/WidgetClick.h"
#include "app/selfplay/SceneQueries.h"
#include "game/play/GameMaster.h"
#include "game/state/GameProgress.h"

namespace desktop {

namespace {

// Borrowed, not owned, and null until ExposeToPage sets both.
app::Session* probedSession = nullptr;
const Window* probedWindow = nullptr;

// The session's screen is the portrait frame's pixels, y up; the page counts CSS pixels from the
// canvas's top left, y down.
struct PagePlaces {
    PixelGeometry geometry;
    PortraitFrame frame;

    /// A point of the frame (its pixels, y up) on the page.
    std::pair<float, float> Of(float x, float y) const {
        // With 2 pixels per unit, a canvas 1000 pixels high and a frame at (100, 0), the point
        // (50, 200) lands at (75, 400).
        return {(static_cast<float>(frame.x) + x) / geometry.perUnitX,
                (static_cast<float>(geometry.height) - (static_cast<float>(frame.y) + y)) / geometry.perUnitY};
    }
};

nlohmann::json Widget(const std::string& path, const PagePlaces& page) {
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
    // The centre is given for a widget that takes no click as well, so a caller can still press
    // there by position.
    const engine::Vector3 at = app::WidgetCentre(*probedSession, *widget);
    const auto [x, y] = page.Of(at.x, at.y);
    answer["x"] = x;
    answer["y"] = y;
    return answer;
}

}  // namespace

void ExposeToPage(app::Session& session, const Window& window) {
    probedSession = &session;
    probedWindow = &window;
}

}  // namespace desktop

extern "C" EMSCRIPTEN_KEEPALIVE const char* microwave_probe(const char* path) {
    // Static, so the returned pointer stays valid after the call. The next call overwrites the
    // text, so the caller has to copy it first.
    static std::string answer;
    // Both pointers are set together, so this one test covers the window too.
    if (desktop::probedSession == nullptr) return "{}";
    const engine::World& world = desktop::probedSession->World();
    nlohmann::json state{{"scene", world.SceneName()}, {"money", game::GameProgress::GetMoney()}};
    // Only a scene with a GameMaster gets a "play" entry.
    if (const auto* master = selfplay::FindInScene<game::GameMaster>(world)) {
        state["play"] = {{"placesLeft", master->RemainingCapacity()},
                         {"microwaving", master->IsMicrowaving()},
                         {"coinsCounted", master->spawnedCoinCount}};
    }
    const desktop::PixelGeometry geometry = desktop::probedWindow->Geometry();
    const desktop::PagePlaces page{geometry, desktop::PortraitFrame::In(geometry.width, geometry.height)};
    // The frame's y runs up, so its top left corner is at y equal to its height.
    const auto [left, top] = page.Of(0.0f, static_cast<float>(page.frame.height));
    state["frame"] = {{"left", left},
                      {"top", top},
                      {"width", static_cast<float>(page.frame.width) / geometry.perUnitX},
                      {"height", static_cast<float>(page.frame.height) / geometry.perUnitY}};
    if (path != nullptr && *path != '\0') state["widget"] = desktop::Widget(path, page);
    answer = state.dump();
    return answer.c_str();
}

/*
 * Drives the menu's rating prompt by sending named messages to a flowchart, which shows and hides
 * the panels. RatingManager decides whether the prompt opens, and OpenRatingStore finishes through
 * HideRateAfterAsked, so visiting the store also records the answer.
 */
#include "game/flow/MenuRatingManager.h"

#include "game/flow/StoreLinks.h"
#include "game/state/RatingManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Service.h"
#include "platform/engine/UrlOpener.h"
#include "platform/flowchart/Flowchart.h"

namespace game {

namespace {

/// Empty when the link was handed on; an unset link counts as a failure.
engine::Problem OpenLink(const std::string& link) {
    // Until StoreLinks has loaded its settings both links are empty; this turns that into a
    // message instead of a call to the opener.
    if (link.empty()) return std::string("no store link is set");
    return engine::UrlOpener::Current().Open(link);
}

}  // namespace

void MenuRatingManager::Describe(engine::TypeBuilder<MenuRatingManager>& type) {
    type.Field("flowchart", &MenuRatingManager::flowchart)
        .Operation("ShowMenuOrRate", &MenuRatingManager::ShowMenuOrRate)
        .Operation("ShowRate2", &MenuRatingManager::ShowRate2)
        .Operation("HideRateAfterAsked", &MenuRatingManager::HideRateAfterAsked)
        .Operation("OpenRatingStore", &MenuRatingManager::OpenRatingStore)
        .Validation(&MenuRatingManager::Validate);
}

engine::Problem MenuRatingManager::Validate() const {
    if (!flowchart) return std::string("field \"flowchart\": must name the menu's flowchart");
    return std::nullopt;
}

void MenuRatingManager::ShowMenuOrRate() {
    if (flowchart) flowchart->SendMessage(RatingManager::ShouldAskRating() ? "ShowRate1" : "HideRate");
}

void MenuRatingManager::ShowRate2() {
    if (flowchart) flowchart->SendMessage("ShowRate2");
}

void MenuRatingManager::HideRateAfterAsked() {
    // Recorded outside the flowchart check, so the answer is kept even when there is no flowchart
    // to tell.
    RatingManager::SetHasAskedRating(true);
    if (flowchart) flowchart->SendMessage("HideRate");
}

void MenuRatingManager::OpenRatingStore() {
    // A Problem holds a value only on failure, so the web page is tried only after the app link
    // failed, and the log line needs both reasons.
    if (auto appProblem = OpenLink(StoreLinks::StoreAppLink())) {
        if (auto webProblem = OpenLink(StoreLinks::StoreWebLink())) {
            engine::Service<engine::Log>::Get().Write("Rating: the store page could not be opened: " + *appProblem +
                                                      "; " + *webProblem);
        }
    }
    HideRateAfterAsked();
}

}  // namespace game

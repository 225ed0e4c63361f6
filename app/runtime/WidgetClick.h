#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"

namespace app {

class Session;

/// Where a click on the widget lands: the centre of its rectangle on the session's screen.
engine::Vector3 WidgetCentre(Session& session, const engine::GameObject& widget);

/// Why a press at the widget's centre would not reach it (its scene has only just loaded, nothing is
/// there, or another widget is drawn over it), naming it as what; no problem when it would.
engine::Problem WhyNotClickable(Session& session, const engine::GameObject& widget, const std::string& what);

}  // namespace app

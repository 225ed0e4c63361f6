#pragma once

namespace app {
class Session;
}

namespace desktop {

class Window;

/// Lets the page ask the running game what it shows, for the browser tests and for anyone at the
/// console: Module.ccall("microwave_probe", "string", ["string"], [path]) answers in JSON with the
/// scene, the money, the play scene's cycle (places left, oven on, coins counted), where the game's
/// portrait frame lies and, for a path given, whether that widget would take a click now and where
/// its centre is. Places are in the page's CSS pixels from the canvas's top left. The ad overlay's
/// controls (under "AdOverlay") take presses of their own, not through the interface: for them
/// only where they are counts. Both must outlive the page's calls.
void ExposeToPage(app::Session& session, const Window& window);

}  // namespace desktop

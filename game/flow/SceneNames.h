#pragma once

#include <string_view>

namespace game::scenes {

/// Scene names that code loads or looks for; the story's cutscene names carry the language code and are built
/// by the router.
inline constexpr std::string_view kMainMenu = "MainMenu";
inline constexpr std::string_view kPlay = "Play";
inline constexpr std::string_view kRouter = "NextSceneManager";
inline constexpr std::string_view kDisclaimer = "Disclaimer";
inline constexpr std::string_view kPreLevel = "PreLevel";
inline constexpr std::string_view kEndOfGameDeleteMessage = "EndOfGameDeleteMessage";
inline constexpr std::string_view kPostEnding = "PostEnding";

}  // namespace game::scenes

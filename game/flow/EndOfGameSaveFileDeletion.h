#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace game {

/// In a scene reached only after an ending: allows the end-of-game save deletion before its first frame.
class EndOfGameSaveFileDeleteEnabler final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EndOfGameSaveFileDeleteEnabler";

protected:
    void OnFirstFrame() override;
};

/// On the menu's delete button: deactivates it whenever it is enabled while deletion is not allowed.
class MenuDeleteButtonShowOrHide final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MenuDeleteButtonShowOrHide";

protected:
    void OnEnable() override;
};

/// The delete dialog's confirm action.
class EndOfGameSaveFileDeleter final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "EndOfGameSaveFileDeleter";
    static void Describe(engine::TypeBuilder<EndOfGameSaveFileDeleter>& type);

    /// Wipes the save, keeping the settings, if deletion is allowed; does nothing otherwise.
    void DeleteSaveFile();
};

}  // namespace game

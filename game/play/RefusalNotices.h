#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace game {

class FloatingNotice;
class GameMaster;
class ItemNames;

/// Says why the play scene did not do what the player asked, where the player
/// looks: a throw the controller refused (the oven full or the money short)
/// next to where the swipe was released, and a tap on a locked item that is not
/// the next to unlock over its button. A tap on the next item that opened the
/// cost dialog also shows that item's details in the dialog.
class RefusalNotices final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "RefusalNotices";
    static void Describe(engine::TypeBuilder<RefusalNotices>& type);

    engine::Ref<GameMaster> gameMaster;
    engine::Ref<ItemNames> itemNames;
    engine::Ref<FloatingNotice> notice;
    /// Optional: shown in the controller's cost dialog when it opened for the
    /// next item to unlock.
    engine::Ref<engine::GameObject> unlockCostDetails;
    std::string ovenFullText = "Oven full!";
    std::string noMoneyText = "Not enough coins";
    /// Around the name of the next item to unlock.
    std::string unlockFirstPrefix = "Unlock the ";
    std::string unlockFirstSuffix = " first";

    /// The thrower was refused a throw released at this screen point, in pixels.
    void ThrowRefused(engine::Vector3 releasePoint);
    /// Bound after the controller's own handler on every item button, with the
    /// button's item.
    void ItemClicked(int index);

    engine::Problem Validate() const;
};

}  // namespace game

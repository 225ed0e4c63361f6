#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace render {
class TemplatePreview;
}
namespace ui {
class Text;
}

namespace game {

class GameMaster;
class ItemNames;

/// Says, inside a dialog about the next item to unlock, which item that is: its
/// picture as its button shows it, its name and, when the money falls short of
/// its price, by how much. Filled in each time its object shows. With
/// hideWithDialog it hides again when its dialog closes, so that a dialog
/// shared with other messages shows it only when it was opened for the item.
class UnlockItemDetails final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "UnlockItemDetails";
    static void Describe(engine::TypeBuilder<UnlockItemDetails>& type);

    engine::Ref<GameMaster> gameMaster;
    engine::Ref<ItemNames> itemNames;
    engine::Ref<render::TemplatePreview> picture;
    /// Optional.
    engine::Ref<ui::Text> nameText;
    /// Optional; reads prefix, the missing amount in money, suffix, or nothing
    /// with money enough.
    engine::Ref<ui::Text> shortfallText;
    std::string shortfallPrefix = "You need ";
    std::string shortfallSuffix = " more";
    bool hideWithDialog = false;

    /// The item it told of when it last showed; -1 before.
    int Item() const { return item_; }

    engine::Problem Validate() const;

protected:
    /// Reads the controller's next item to unlock and fills in the picture, name
    /// and shortfall.
    void OnEnable() override;
    void OnDisable() override;

private:
    int item_ = -1;
};

}  // namespace game

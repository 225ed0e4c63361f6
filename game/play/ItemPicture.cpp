/*
 * Copies the template shown on an item's button into another preview, so the button stays the
 * single source for the item's picture.
 */
#include "game/play/ItemPicture.h"

#include <cstddef>

#include "game/play/GameMaster.h"
#include "platform/engine/GameObject.h"
#include "platform/render/TemplatePreview.h"
#include "platform/ui/Image.h"

namespace game {

void ShowItemPicture(const GameMaster& gameMaster, int item, render::TemplatePreview& picture) {
    const auto index = static_cast<std::size_t>(item);
    // The sign is tested on item itself, since index is unsigned.
    if (item < 0 || index >= gameMaster.microwaveableButtonItemImage.size()) return;
    if (const ui::Image* onButton = gameMaster.microwaveableButtonItemImage[index].Get()) {
        if (const auto* preview = onButton->Object().GetComponent<render::TemplatePreview>()) {
            picture.shownTemplate = preview->shownTemplate;
        }
    }
}

}  // namespace game

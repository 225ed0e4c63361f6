#pragma once

namespace render {
class TemplatePreview;
}

namespace game {

class GameMaster;

/// Shows the item in picture as the item's own button shows it; an item without a button or a
/// preview on it leaves picture as it was.
void ShowItemPicture(const GameMaster& gameMaster, int item, render::TemplatePreview& picture);

}  // namespace game

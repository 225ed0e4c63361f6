/*
 * Makes the user-interface components known to the global registry in one call, each under the
 * name and fields its own class describes.
 */
#include "platform/ui/UiTypes.h"

#include "platform/engine/Registry.h"
#include "platform/ui/BackKeyHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace ui {

// The bases Graphic and Selectable are not registered: neither declares a Describe, and Selectable
// cannot be instantiated because its Click is pure virtual.
void RegisterUiTypes() {
    engine::Registry& registry = engine::Registry::Global();
    registry.Register<Canvas>();
    registry.Register<RectTransform>();
    registry.Register<Image>();
    registry.Register<Text>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<HorizontalLayoutGroup>();
    registry.Register<BackKeyDialog>();
    registry.Register<BackKeyHandler>();
}

}  // namespace ui

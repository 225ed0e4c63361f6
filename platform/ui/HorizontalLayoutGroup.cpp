/*
 * Binds the row's authored spacing to its field; the layout code does the placing.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

namespace ui {

void HorizontalLayoutGroup::Describe(engine::TypeBuilder<HorizontalLayoutGroup>& type) {
    type.Field("spacing", &HorizontalLayoutGroup::spacing);
}

}  // namespace ui

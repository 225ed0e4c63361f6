/*
 * Gives the four corner fields their authored names and registers no validation, so no limits are
 * set here.
 */
#include "platform/ui/RectTransform.h"

namespace ui {

void RectTransform::Describe(engine::TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("offsetMin", &RectTransform::offsetMin)
        .Field("offsetMax", &RectTransform::offsetMax);
}

}  // namespace ui

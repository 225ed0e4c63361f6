#include "platform/ui/Image.h"

namespace ui {

void Image::Describe(engine::TypeBuilder<Image>& type) {
    type.Field("color", &Image::color).Field("sprite", &Image::sprite).Field("raycastTarget", &Image::raycastTarget);
}

}  // namespace ui

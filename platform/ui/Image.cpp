/*
 * Describes an image's authored fields and interprets its type name. Validate and Type share one
 * name lookup, so they agree on which names exist, but Validate reports an unknown name while Type
 * falls back to simple.
 */
#include "platform/ui/Image.h"

namespace ui {

namespace {

std::optional<ImageType> TypeNamed(std::string_view name) {
    if (name == "simple") return ImageType::Simple;
    if (name == "sliced") return ImageType::Sliced;
    if (name == "filled") return ImageType::Filled;
    return std::nullopt;
}

}  // namespace

void Image::Describe(engine::TypeBuilder<Image>& type) {
    type.Field("color", &Image::color)
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("border", &Image::border)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("raycastTarget", &Image::raycastTarget)
        .Validation(&Image::Validate);
}

ImageType Image::Type() const { return TypeNamed(type).value_or(ImageType::Simple); }

engine::Problem Image::Validate() const {
    if (!TypeNamed(type)) {
        return "field \"type\": \"" + type + "\" is not one of simple, sliced, filled";
    }
    // The comparison is negated so that NaN, which fails every ordering test, is rejected; `border
    // < 0` would let it through. The fill check below does the same.
    if (!(border >= 0.0f)) {
        return "field \"border\": must be 0 or more, not " + std::to_string(border);
    }
    if (!(fillAmount >= 0.0f && fillAmount <= 1.0f)) {
        return "field \"fillAmount\": must be from 0 to 1, not " + std::to_string(fillAmount);
    }
    return std::nullopt;
}

}  // namespace ui

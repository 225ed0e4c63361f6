#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Registry.h"
#include "platform/ui/Graphic.h"

namespace ui {

/// A sprite tinted by its colour; with no sprite, a plain rectangle of the colour.
class Image : public Graphic {
public:
    static constexpr std::string_view TypeName = "Image";
    static void Describe(engine::TypeBuilder<Image>& type);

    std::string sprite;
};

}  // namespace ui

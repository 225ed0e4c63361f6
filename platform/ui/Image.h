#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"
#include "platform/ui/Graphic.h"

namespace ui {

/// How an image lays its sprite into its rectangle.
enum class ImageType {
    Simple,  ///< stretched over the whole rectangle, or fitted into it keeping its shape
    Sliced,  ///< corners kept at their size, edges and middle stretched (panels, buttons)
    Filled,  ///< only the left `fillAmount` of the sprite shown, as a bar (progress)
};

/// A sprite tinted by its colour; with no sprite, a plain rectangle of the colour.
class Image : public Graphic {
public:
    static constexpr std::string_view TypeName = "Image";
    static void Describe(engine::TypeBuilder<Image>& type);

    /// A PNG's name under content/sprites/, without ".png"; empty for a plain rectangle.
    std::string sprite;
    /// "simple", "sliced" or "filled".
    std::string type = "simple";
    /// Sliced: the sprite's pixels kept at each edge, drawn as as many canvas units.
    float border = 0.0f;
    /// Filled: the part shown, 0 to 1.
    float fillAmount = 1.0f;
    /// Simple: the sprite keeps its shape, as large as fits, centred.
    bool preserveAspect = false;

    /// The type named by `type`; a name set by code that is none of the three counts as simple.
    ImageType Type() const;

    /// Authored images must name a known type, a border of zero or more and a fill in 0..1.
    engine::Problem Validate() const;
};

}  // namespace ui

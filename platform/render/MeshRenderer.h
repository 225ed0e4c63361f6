#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"

namespace render {

/// Draws a mesh with one or more materials. Materials belong to the object: a copy made from a
/// template gets its own, so recolouring one never recolours the template or another copy.
class MeshRenderer : public engine::Component {
public:
    static constexpr std::string_view TypeName = "MeshRenderer";
    static void Describe(engine::TypeBuilder<MeshRenderer>& type);

    /// A built-in shape ("cube", "sphere", "cylinder", "plane") or a mesh the back end knows by name.
    std::string mesh = "cube";
    /// A model of the content folder's models/ drawn instead of the mesh, which stays the shape shown
    /// when the model does not load; empty for none.
    std::string model;
    /// The colour of each material, in material order; one white one by default (sized, not listed:
    /// GCC 12 misreads the one-element list as uninitialised in release builds).
    std::vector<engine::Color> materialColors = std::vector<engine::Color>(1);

    /// This object's own material colours.
    std::span<engine::Color> GetMaterials() { return materialColors; }
    std::span<const engine::Color> GetMaterials() const { return materialColors; }
    /// The first material's colour; a renderer authored with none gets one, white.
    engine::Color& GetMaterial();
};

}  // namespace render

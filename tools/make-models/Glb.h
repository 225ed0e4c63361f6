#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Mesh.h"
#include "tools/paint/Paint.h"

namespace models {

/// A metallic-roughness material; the vertex colours multiply its base colour.
struct Material {
    std::string name;
    Colour baseColour{1, 1, 1, 1};
    float metallic = 0.0f;
    float roughness = 0.6f;
    Vec3 emissive;
    bool blend = false;  ///< see-through: drawn with the base colour's alpha
    /// Painted over the part by its texture coordinates (tiled), multiplying the base colour.
    std::optional<paint::Picture> baseTexture;
};

/// One node of a model: its own mesh drawn with its own material where it is placed.
struct Part {
    std::string name;
    Mesh mesh;
    Material material;
    Placement placement;
};

/// A model is a root node named after it with one child node per part.
struct Model {
    std::string name;
    std::vector<Part> parts;
};

/// The model as the bytes of a glTF 2.0 binary file; the same model always gives the same bytes.
std::string WriteGlb(const Model& model);

/// A number as JSON text with at most six decimals, the same whatever the locale.
std::string FormatNumber(double value);

}  // namespace models

#pragma once

#include "Glb.h"

namespace models {

/// A metallic-roughness material from its parts, with no texture, for short calls.
Material Surface(const char* name, Colour base, float metallic, float roughness, Vec3 emissive = {},
                 bool blend = false);
/// A part placed where its model's root is.
Part Single(const char* name, Mesh mesh, Material material);
/// A placement from its parts, for short calls.
Placement At(Vec3 translation, std::array<float, 4> rotation = {0, 0, 0, 1}, Vec3 scale = {1, 1, 1});
/// A box of the given size centred on a point, flat-shaded in one colour.
Mesh Box(Vec3 centre, Vec3 size, const Colour& colour);
/// An ellipsoid of few facets in one colour, for the many small lumps the set and the cast are made of.
Mesh Lump(Vec3 centre, Vec3 halfAxes, const Colour& colour, std::array<float, 4> rotation = {0, 0, 0, 1});
/// A flat rectangle facing -z at depth z, from (x0, y0) to (x1, y1).
Mesh FrontQuad(float x0, float y0, float x1, float y1, float z, const Colour& colour);
/// A ring around the y axis: a tube of radius `tube` whose centre runs round a circle of radius `radius`.
Mesh Ring(float radius, float tube, const Colour& colour, int segments);
/// A single-part model in a plain matte material, coloured by its vertices.
Model Matte(const char* name, Mesh mesh, float roughness = 0.7f);

}  // namespace models

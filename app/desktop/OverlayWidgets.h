#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace desktop {

// Building blocks of the overlays the front end puts over a scene (notices, ads). None of them
// catches the pointer: the overlays hit-test their controls themselves.

/// A child of parent with a rectangle anchored and offset as given.
engine::GameObject& Place(engine::World& world, const char* name, engine::GameObject& parent, engine::Vector3 anchorMin,
                          engine::Vector3 anchorMax, engine::Vector3 offsetMin, engine::Vector3 offsetMax);
/// A child of parent that covers it whole.
engine::GameObject& Fill(engine::World& world, const char* name, engine::GameObject& parent);
/// Gives object a plain image of color.
void Paint(engine::GameObject& object, engine::Color color);
/// A text label covering parent.
engine::GameObject& Label(engine::World& world, engine::GameObject& parent, const std::string& text, int size,
                          engine::Color color);

}  // namespace desktop

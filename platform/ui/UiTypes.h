#pragma once

namespace ui {

/// Registers every user-interface component type with the global registry.
void RegisterUiTypes();

}  // namespace ui

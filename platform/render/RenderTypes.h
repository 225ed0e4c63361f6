#pragma once

namespace render {

/// Registers every rendering component type with the global registry.
void RegisterRenderTypes();

}  // namespace render

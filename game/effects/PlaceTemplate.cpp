/*
 * Requires a template to be named and instantiates it once, with the component's object passed as
 * the parent.
 */
#include "game/effects/PlaceTemplate.h"

#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {

void PlaceTemplate::Describe(engine::TypeBuilder<PlaceTemplate>& type) {
    type.Field("piece", &PlaceTemplate::piece).Validation(&PlaceTemplate::Validate);
}

engine::Problem PlaceTemplate::Validate() const {
    if (!piece) {
        return std::string("field \"piece\": must name the template to place");
    }
    return std::nullopt;
}

// Dereferences piece without a test, relying on the condition that Validate states.
void PlaceTemplate::OnCreate() { GetWorld().Instantiate(*piece, Object()); }

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Registry.h"

namespace game {

/// Puts a copy of `piece` under its object when the object is first created, keeping the
/// template's local placement, so that several scenes share one authored set.
class PlaceTemplate final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "PlaceTemplate";
    static void Describe(engine::TypeBuilder<PlaceTemplate>& type);

    engine::TemplateRef piece;

    engine::Problem Validate() const;

protected:
    void OnCreate() override;
};

}  // namespace game

#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Problem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Registry.h"

namespace render {
class Light;
}

namespace game {

/// Shows the mesh renderers of its object and its children exactly while the referenced light shines, so a glowing part
/// follows whatever switches that light.
class GlowWithLight final : public engine::Component {
public:
    static constexpr std::string_view TypeName = "GlowWithLight";
    static void Describe(engine::TypeBuilder<GlowWithLight>& type);

    engine::Ref<render::Light> light;

    engine::Problem Validate() const;

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void Show(bool shown);

    bool shown_ = true;
};

}  // namespace game

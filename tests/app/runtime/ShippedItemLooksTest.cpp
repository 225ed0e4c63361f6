#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/runtime/Session.h"
#include "game/play/Microwaveable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TempFolder.h"

namespace {

struct LookCase {
    const char* item;
    /// What the item's reactions switch on while it glows or rings, relative to the item; empty for none.
    const char* lit;
};

// Every item whose reactions change its look. The duck has none: it only darkens as it burns.
const LookCase kLookCases[] = {
    {"IceCube", ""},
    {"Egg", ""},
    {"Fork", ""},
    {"LightBulb", "Model/Lit"},
    {"SodaCan", ""},
    {"Marshmallow", ""},
    {"Smartphone", "Model/ScreenOn"},
    {"Firecracker", ""},
    {"PlasmaGrapes", "Model/Lit"},
    {"Popcorn", ""},
};

// What shows of a glowing part: a switched-off renderer, or an object switched off.
bool Showing(const engine::GameObject& part) {
    const auto* renderer = part.GetComponent<render::MeshRenderer>();
    return part.ActiveInHierarchy() && (renderer == nullptr || renderer->Enabled());
}

// The shipped items cooked in the shipped play scene, as the oven cooks them once it has switched them
// on, each far from the others so that none sets another on fire.
TEST(ShippedItemLooks, TheReactionsSwapInTheCookedLookAndLightTheGlowingParts) {
    testing_support::TempFolder folder;
    app::SessionSettings settings;
    settings.prefsFile = (folder.Path() / "preferences.txt").string();
    settings.seed = 1;
    app::Session session(settings, nullptr);
    ASSERT_EQ(session.Start("Play"), std::nullopt);
    engine::World& world = session.World();

    std::vector<engine::GameObject*> items;
    for (const LookCase& look : kLookCases) {
        auto loaded = session.Library().LoadTemplate(look.item);
        ASSERT_TRUE(std::holds_alternative<engine::TemplateRef>(loaded)) << look.item;
        const float x = 50.0f + 10.0f * static_cast<float>(items.size());
        engine::GameObject* item = world.Instantiate(*std::get<engine::TemplateRef>(loaded), {x, 0.0f, 0.0f}, {});
        ASSERT_NE(item, nullptr) << look.item;
        item->GetComponent<game::Microwaveable>()->SetEnabled(true);
        items.push_back(item);
    }
    std::vector<bool> lit(items.size(), false);
    // The longest an item cooks: from the oven's switching them on to the end of the scene.
    for (int frame = 0; frame < static_cast<int>(15.0f / engine::FrameTime::kPhysicsStep); ++frame) {
        world.Frame(engine::FrameTime::kPhysicsStep);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (*kLookCases[i].lit != '\0') {
                const engine::GameObject* part = items[i]->Find(kLookCases[i].lit);
                ASSERT_NE(part, nullptr) << kLookCases[i].item << " has no " << kLookCases[i].lit;
                lit[i] = lit[i] || Showing(*part);
            }
        }
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const char* name = kLookCases[i].item;
        const engine::GameObject* model = items[i]->Find("Model");
        const engine::GameObject* broken = items[i]->Find("Broken");
        ASSERT_TRUE(model != nullptr && broken != nullptr) << name;
        EXPECT_FALSE(model->ActiveSelf()) << name << "'s raw look still shows";
        EXPECT_TRUE(broken->ActiveSelf()) << name << "'s cooked look never came";
        EXPECT_NE(broken->GetComponentInChildren<render::MeshRenderer>(), nullptr) << name;
        if (*kLookCases[i].lit != '\0') {
            EXPECT_TRUE(lit[i]) << name << "'s " << kLookCases[i].lit << " never lit";
        }
    }
}

}  // namespace

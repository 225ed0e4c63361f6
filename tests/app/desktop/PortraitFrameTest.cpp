#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "app/desktop/InputFeed.h"
#include "app/desktop/PortraitFrame.h"
#include "app/runtime/Session.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Layout.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(PortraitFrame, IsTheLargestCentredNineBySixteenInAnyWindow) {
    const struct {
        int width, height;
        desktop::PortraitFrame frame;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},     // portrait: the window itself
        {1280, 720, {437, 0, 405, 720}},  // landscape: bars beside it
        {1000, 10, {497, 0, 6, 10}},      // very wide: 5.625 rounds to 6
        {300, 900, {0, 183, 300, 533}},   // taller than a phone: bars above and below
        {541, 960, {0, 0, 540, 960}},     // a pixel too wide leaves the spare pixel on the right
        {0, 0, {0, 0, 1, 1}},             // minimised: still a pixel to lay the game out in
        {8192, 1, {4095, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(desktop::PortraitFrame::In(c.width, c.height), c.frame);
    }
}

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The shipped menu in windows of three shapes, clicked where the window shows its Play button: the
// click lands, and one in a bar beside the frame at the same height does nothing.
TEST(PortraitFrame, TheMenusPlayButtonTakesAClickWhereTheWindowShowsIt) {
    const struct {
        const char* shape;
        desktop::PixelGeometry window;
    } cases[] = {
        {"portrait", {540, 960, 1.0f, 1.0f}},
        {"landscape", {1280, 720, 1.0f, 1.0f}},
        {"very wide, on a high-density screen", {2400, 600, 2.0f, 2.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        testing_support::TempFolder folder;
        app::SessionSettings settings;
        settings.prefsFile = (folder.Path() / "preferences.txt").string();
        settings.seed = 5;
        app::Session session(settings, nullptr);
        desktop::InputFeed feed(session.Input());
        const desktop::PortraitFrame frame = desktop::PortraitFrame::In(c.window.width, c.window.height);
        session.Input().SetScreenSize(frame.width, frame.height);
        ASSERT_EQ(session.Start("MainMenu"), std::nullopt);
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) session.World().Frame(1.0f / 60.0f);
        };
        frames(10);
        const engine::GameObject* play = session.World().Find("UI/Menu/Play");
        ASSERT_NE(play, nullptr);
        const ui::Rect rect = ui::ScreenRect(*play, session.Events().Screen());
        // The button's centre in window units from the top left, as the mouse reports it.
        const float pixelX = static_cast<float>(frame.x) + (rect.xMin + rect.xMax) * 0.5f;
        const float pixelY = static_cast<float>(c.window.height - frame.y) - (rect.yMin + rect.yMax) * 0.5f;
        const int x = static_cast<int>(pixelX / c.window.perUnitX);
        const int y = static_cast<int>(pixelY / c.window.perUnitY);
        const auto click = [&](int atX) {
            feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, atX, y), c.window);
            frames(1);
            feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, atX, y), c.window);
            frames(3);
        };
        if (frame.x > 0) {
            click(frame.x / 2 / static_cast<int>(c.window.perUnitX));
            EXPECT_EQ(session.World().SceneName(), "MainMenu") << "a click in the bar is no click in the game";
        }
        click(x);
        EXPECT_NE(session.World().SceneName(), "MainMenu");
    }
}

}  // namespace

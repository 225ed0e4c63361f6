/*
 * Feeds hand-made SDL events to desktop::InputFeed and checks what reaches input::InputSystem, so
 * no window is opened. Handle gets each event with the window's geometry, turns positions into
 * pixels of the portrait frame with y up, and decides whether the event is the pointer's at all.
 * EndFrame stands between steps where an earlier press must not be mistaken for a new one. The
 * last test does the same for desktop::AppFocus, which turns window and app events into pause and
 * resume.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "app/desktop/AppFocus.h"
#include "app/desktop/InputFeed.h"
#include "platform/engine/World.h"

namespace {

// A portrait window of 90 by 160 units drawn at twice the pixels, as on a high-density screen.
constexpr desktop::PixelGeometry kWindow{180, 320, 2.0f, 2.0f};

// x and y are in window units from the top left, not pixels. which tells a real mouse from the one
// SDL makes up for touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Motion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// Here x and y are fractions of the window from 0 to 1, as SDL reports touches, with y running
// down.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// A repeat other than 0 marks the events SDL sends while a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
}

SDL_Event WindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    return event;
}

// feed is built on input, so input must be declared before it. The world is there only because
// EndFrame takes one.
class InputFeedTest : public testing::Test {
protected:
    engine::World world;
    input::InputSystem input;
    desktop::InputFeed feed{input};
};

TEST_F(InputFeedTest, TheLeftButtonIsThePointerInPixelsWithYUp) {
    feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), kWindow);
    EXPECT_TRUE(input.PointerWentDown());
    // 10 and 20 units at two pixels each are 40 pixels down and 20 across; measured from the
    // bottom, y is 320 - 40 = 280.
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{20.0f, 280.0f, 0.0f}));
    EXPECT_TRUE(feed.Pointer().held);

    feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 30, 0), kWindow);
    EXPECT_TRUE(input.PointerWentUp());
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{60.0f, 320.0f, 0.0f}));
    EXPECT_FALSE(input.PointerHeld());

    // Other buttons are not the pointer.
    input.EndFrame(world);
    // EndFrame has cleared the left button's press, so a press seen now could only come from the
    // right button.
    feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kWindow);
    EXPECT_FALSE(input.PointerWentDown());
}

TEST_F(InputFeedTest, TheFirstFingerIsThePointerAndItsMouseEchoIsIgnored) {
    feed.Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), kWindow);
    EXPECT_TRUE(input.PointerWentDown());
    // 0.25 of 180 is 45; 0.75 of 320 is 240 from the top, which is 80 from the bottom.
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{45.0f, 80.0f, 0.0f}));
    // SDL repeats touches as mouse events; a second finger is not the pointer.
    feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 0, 0, SDL_TOUCH_MOUSEID), kWindow);
    // Finger 7 is still down, so lifting finger 8 must not end its press.
    feed.Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), kWindow);
    EXPECT_FALSE(input.PointerWentUp());
    feed.Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kWindow);
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{90.0f, 160.0f, 0.0f}));
    feed.Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), kWindow);
    EXPECT_TRUE(input.PointerWentUp());
    // A lifted finger leaves no pointer behind to hover with.
    EXPECT_FALSE(feed.Pointer().present);
}

TEST_F(InputFeedTest, PressesLandInThePortraitFrameAtEveryWindowShape) {
    // Landscape: a frame 101 pixels wide from x 109; very tall: 178 pixels high from y 411.
    constexpr desktop::PixelGeometry kLandscape{320, 180, 1.0f, 1.0f};
    // The frame keeps 9 to 16. At 100 wide it is 100 * 16 / 9, about 178 high, with (1000 - 178) /
    // 2 = 411 pixels above it. At 180 high it is 180 * 9 / 16, about 101 wide, and starts at 109
    // once the half pixel is dropped.
    constexpr desktop::PixelGeometry kTall{100, 1000, 1.0f, 1.0f};
    struct Case {
        const char* where;
        desktop::PixelGeometry window;
        int x, y;  // window units from the top left
        std::optional<engine::Vector3> inFrame;
    };
    // Positions are measured from the frame, not the window. The landscape middle is 160 - 109 =
    // 51 across; the tall one is 500 - 411 = 89 down, and 178 - 89 = 89 up. The landscape frame
    // ends at 109 + 101 = 210, so 211 is already bar.
    const Case cases[] = {
        {"portrait, the window is the frame", kWindow, 45, 80, engine::Vector3{90.0f, 160.0f, 0.0f}},
        {"portrait, its top left corner", kWindow, 0, 0, engine::Vector3{0.0f, 320.0f, 0.0f}},
        {"landscape, the middle", kLandscape, 160, 90, engine::Vector3{51.0f, 90.0f, 0.0f}},
        {"landscape, the frame's left edge", kLandscape, 109, 0, engine::Vector3{0.0f, 180.0f, 0.0f}},
        {"landscape, the bar on the left", kLandscape, 50, 90, std::nullopt},
        {"landscape, the bar on the right", kLandscape, 211, 90, std::nullopt},
        {"very tall, the middle", kTall, 50, 500, engine::Vector3{50.0f, 89.0f, 0.0f}},
        {"very tall, the bar above", kTall, 50, 100, std::nullopt},
        {"very tall, the bar below", kTall, 50, 995, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // A new input and feed for each case, so that no press or position carries over from the
        // one before.
        input::InputSystem fresh;
        desktop::InputFeed feeding(fresh);
        feeding.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, c.x, c.y), c.window);
        EXPECT_EQ(fresh.PointerWentDown(), c.inFrame.has_value());
        EXPECT_EQ(feeding.Pointer().held, c.inFrame.has_value());
        if (c.inFrame) {
            EXPECT_EQ(fresh.PointerPosition(), *c.inFrame);
        }
        // The release is at the same point as the press. One on a bar never became the pointer's,
        // so nothing may be released.
        feeding.Handle(MouseButton(SDL_MOUSEBUTTONUP, c.x, c.y), c.window);
        EXPECT_EQ(fresh.PointerWentUp(), c.inFrame.has_value()) << "a press beside the frame has no release";
    }
}

TEST_F(InputFeedTest, APressHeldPastTheFramesEdgeEndsThere) {
    constexpr desktop::PixelGeometry kLandscape{320, 180, 1.0f, 1.0f};
    feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 160, 170), kLandscape);
    feed.Handle(Motion(300, 40), kLandscape);
    // 300 - 109 = 191 is past the frame's width and is held at 101; y is within the frame and
    // follows the mouse, 180 - 40 = 140.
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{101.0f, 140.0f, 0.0f}));
    EXPECT_FALSE(feed.Pointer().present) << "no button beside the frame shows a hover";
    feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, 310, -20), kLandscape);
    EXPECT_TRUE(input.PointerWentUp());
    // At 20 units above the window y would be 200, so it is held at the frame's height. The
    // release still counts, or the press would never end.
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{101.0f, 180.0f, 0.0f}));

    // The mouse roaming over a bar is not over the game; a finger put down there is not the pointer.
    input.EndFrame(world);
    feed.Handle(Motion(20, 20), kLandscape);
    EXPECT_FALSE(feed.Pointer().present);
    // With no press held, moving over a bar leaves the last position as it was instead of dragging
    // it along the edge.
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{101.0f, 180.0f, 0.0f}));
    // 0.05 of 320 is 16, left of the frame's start at 109. This finger stays down but does not
    // claim the pointer, so the next one, put down inside the frame, can.
    feed.Handle(Finger(SDL_FINGERDOWN, 3, 0.05f, 0.5f), kLandscape);
    EXPECT_FALSE(input.PointerWentDown());
    feed.Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f), kLandscape);
    EXPECT_TRUE(input.PointerWentDown());
    EXPECT_EQ(input.PointerPosition(), (engine::Vector3{51.0f, 90.0f, 0.0f}));
}

TEST_F(InputFeedTest, KeysGoByNameOncePerPress) {
    // The names are the input system's own: "space" is in small letters while "F12" keeps its
    // capital.
    feed.Handle(Key(SDLK_SPACE), kWindow);
    feed.Handle(Key(SDLK_F12), kWindow);
    EXPECT_TRUE(input.KeyWentDown("space"));
    EXPECT_TRUE(input.KeyWentDown("F12"));
    input.EndFrame(world);
    // Sent in a new frame, so the first press can't be what is seen.
    feed.Handle(Key(SDLK_SPACE, 1), kWindow);
    EXPECT_FALSE(input.KeyWentDown("space")) << "a held key's repeats are not presses";

    for (const SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // Ending the frame first keeps one key's press from passing the check for the next.
        input.EndFrame(world);
        feed.Handle(Key(back), kWindow);
        EXPECT_TRUE(input.KeyWentDown("escape")) << "Esc and a phone's back key are one key: " << SDL_GetKeyName(back);
    }
}

// Handle answers true to pause, false to resume and nothing when the state stays as it was. Lost
// focus and minimising are two reasons to pause: the second adds no further pause, and the game
// resumes only when both are gone.
TEST(AppFocus, PausesOnceWhileUnfocusedOrMinimisedAndResumesWhenBothEnd) {
    desktop::AppFocus focus;
    EXPECT_EQ(focus.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)), true);
    EXPECT_EQ(focus.Handle(WindowEvent(SDL_WINDOWEVENT_MINIMIZED)), std::nullopt);
    EXPECT_TRUE(focus.Minimised());
    EXPECT_EQ(focus.Handle(WindowEvent(SDL_WINDOWEVENT_RESTORED)), std::nullopt) << "still without focus";
    EXPECT_FALSE(focus.Minimised());
    EXPECT_EQ(focus.Handle(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)), false);
    // A window event that touches neither reason changes nothing.
    EXPECT_EQ(focus.Handle(WindowEvent(SDL_WINDOWEVENT_MOVED)), std::nullopt);

    // Going to the background is an app event of its own type, not a window event, and pauses and
    // resumes by itself.
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(focus.Handle(background), true);
    background.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(focus.Handle(background), false);
}

}  // namespace

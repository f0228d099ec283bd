/*
 * Feeds made-up SDL events to a desktop window and checks the touches, focus changes and quit
 * requests that come out of them. Mouse, Finger and WindowEvent fill in an event and Push queues
 * it; Headless::Step then runs a frame, after which Input shows the outcome, so events pushed
 * between two steps count as one frame. SDL measures from the top left, in window pixels for the
 * mouse and in fractions of the window for fingers, while touches are in screen pixels from the
 * bottom left.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Input/Input.h"
#include "Platform/Sdl/Desktop.h"
#include "Platform/Services/Application.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

// The window of the desktop program on SDL's dummy display, at a quarter of
// the game's screen: 270 x 480 window pixels show 1080 x 1920 screen pixels.
class WindowInput : public TestScene::SceneTest {
protected:
    void SetUp() override {
        // SDL reads these when its video and renderer start, so they have to be set before the
        // Desktop is made. They let the tests run without a display or a graphics card.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        SceneTest::SetUp();
        Sdl::WindowOptions options;
        options.width = 270;
        options.height = 480;
        desktop = std::make_unique<Sdl::Desktop>(options);
        desktop->Attach();
        // Keeps the notices in the order they come, so a test can check how many there were as
        // well as the last state.
        Application::FocusChanged.AddCallback(
            [this](Object*, const FocusChangedEventArgs& e) { focus.push_back(e.Focus()); });
    }
    void TearDown() override {
        // The window goes before the scene it is attached to is taken down, the reverse of SetUp.
        desktop.reset();
        SceneTest::TearDown();
    }

    std::uint32_t Window() const { return SDL_GetWindowID(desktop->Window().Handle()); }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error. A failed assertion leaves this helper and not the test that called it.
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(std::uint32_t type, int x, int y, std::uint32_t which = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the member filled in must be the one that belongs to the type:
        // motion and button events have different layouts.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = Window();
            e.motion.which = which;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = Window();
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Finger(std::uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = Window();
        Push(e);
    }
    void WindowEvent(std::uint8_t what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = Window();
        Push(e);
    }
    // The touch with that finger id this frame; fails the test when there is none.
    Touch Find(int finger) const {
        for (const Touch& t : Input::Touches())
            if (t.fingerId == finger) return t;
        // ADD_FAILURE marks the test as failed but lets it run on, so callers get a default Touch
        // to read.
        ADD_FAILURE() << "no touch " << finger;
        return {};
    }

    std::unique_ptr<Sdl::Desktop> desktop;
    std::vector<bool> focus;
};

TEST_F(WindowInput, TheLeftButtonIsTouchZeroAndIsFollowedOutsideTheWindowUntilReleased) {
    // A mouse position names a whole window pixel, and the touch is put at that pixel's middle:
    // (135 + 0.5) * 4 = 542 across and (240 + 0.5) * 4 = 962 down, which is 958 from the bottom.
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240); // the middle of the window
    Headless::Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    Touch t = Find(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_NEAR(t.position.x, 542, 0.01) << "the middle of the window pixel, in screen pixels";
    EXPECT_NEAR(t.position.y, 1920 - 962, 0.01) << "from the bottom";
    EXPECT_TRUE(Input::GetMouseButton(0));

    Mouse(SDL_MOUSEMOTION, -20, 240); // captured: past the window's left edge
    Headless::Step();
    EXPECT_EQ(Find(0).phase, TouchPhase::Moved);
    EXPECT_LT(Find(0).position.x, 0);
    // 300 is past the right edge of the 270 pixel window and gives (300 + 0.5) * 4 = 1202, so the
    // touch ends outside the screen without being clamped. It is reported as ended for one frame
    // and is gone after the next step.
    Mouse(SDL_MOUSEBUTTONUP, 300, 10);
    Headless::Step();
    EXPECT_EQ(Find(0).phase, TouchPhase::Ended);
    EXPECT_GT(Find(0).position.x, 1080);
    Headless::Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    // What SDL makes from a touch is not the mouse.
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240, SDL_TOUCH_MOUSEID);
    Headless::Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(desktop->QuitRequested());
}

TEST_F(WindowInput, FingersTakeTheLowestFreeIdsAndOneFingerNeverCountsTwice) {
    // Finger positions are fractions, so no half pixel is added: 0.25 * 1080 = 270 across, and
    // 0.75 down leaves 0.25 * 1920 = 480 from the bottom. SDL's ids 501 and 502 become the small
    // ids 0 and 1 in the order of arrival.
    Finger(SDL_FINGERDOWN, 501, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 502, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 503, 0.5f, 0.5f, SDL_MOUSE_TOUCHID); // made from the mouse
    // The left button stands for touch 0 and is given no other id, so this press is dropped while
    // a finger holds that one.
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240); // finger 0 is taken
    Headless::Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_NEAR(Find(0).position.x, 270, 0.01);
    EXPECT_NEAR(Find(0).position.y, 480, 0.01);
    EXPECT_NEAR(Find(1).position.x, 540, 0.01);

    Finger(SDL_FINGERUP, 501, 0.25f, 0.75f);
    Headless::Step();
    EXPECT_EQ(Find(0).phase, TouchPhase::Ended);
    // Pushed a frame after the release, so id 0 is seen to end before it begins again. Finger 502
    // keeps id 1 although a lower one came free.
    Finger(SDL_FINGERDOWN, 504, 0.75f, 0.5f);
    Finger(SDL_FINGERMOTION, 502, 0.5f, 0.25f);
    Headless::Step();
    EXPECT_EQ(Find(0).phase, TouchPhase::Began) << "a new finger takes the freed id 0";
    EXPECT_NEAR(Find(0).position.x, 810, 0.01);
    EXPECT_EQ(Find(1).phase, TouchPhase::Moved);
    EXPECT_NEAR(Find(1).position.y, 1440, 0.01);
}

TEST_F(WindowInput, APressInTheBarsIsDropped) {
    // The picture keeps its shape: at a height of 480 it is 480 * 1080 / 1920 = 270 wide, which
    // leaves (540 - 270) / 2 = 135 on each side.
    SDL_SetWindowSize(desktop->Window().Handle(), 540, 480); // bars of 135 beside the picture
    Headless::Step();
    ASSERT_EQ(desktop->Window().Fit().Picture(), Rect(135, 0, 270, 480));
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 240);
    // 0.95 * 540 = 513 lies in the right bar, which starts at 405. The mouse press before it is in
    // the left bar, so both sides and both devices are tried.
    Finger(SDL_FINGERDOWN, 9, 0.95f, 0.5f);
    Headless::Step();
    EXPECT_EQ(Input::TouchCount(), 0);
    Mouse(SDL_MOUSEBUTTONUP, 20, 240);
    // The bar's width comes off first: (270 - 135 + 0.5) * 4 = 542, the same point as in a window
    // without bars. The release just before belongs to the dropped press and has no touch to end.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 240);
    Headless::Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_NEAR(Find(0).position.x, 542, 0.01);
}

TEST_F(WindowInput, LosingFocusCancelsTheTouchesAndTellsTheApplicationOnce) {
    Mouse(SDL_MOUSEBUTTONDOWN, 135, 240);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    Headless::Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // Both events mean that focus is lost and arrive in the same frame, yet one notice is
    // expected. The last part of the test sends the minimising alone, which has to give a notice
    // by itself.
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    Headless::Step();
    EXPECT_EQ(Find(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Find(1).phase, TouchPhase::Canceled);
    EXPECT_EQ(focus, (std::vector<bool>{false}));
    Mouse(SDL_MOUSEBUTTONUP, 135, 240); // the release of the cancelled press
    Headless::Step();
    EXPECT_EQ(Input::TouchCount(), 0);

    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Headless::Step();
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED); // minimising counts as losing focus
    Headless::Step();
    EXPECT_EQ(focus, (std::vector<bool>{false, true, false}));
}

TEST_F(WindowInput, EscapeOrClosingTheWindowAsksToQuit) {
    const std::vector<SDL_Event> quits = [this] {
        std::vector<SDL_Event> events(3, SDL_Event{});
        events[0].type = SDL_KEYDOWN;
        events[0].key.keysym.sym = SDLK_ESCAPE;
        events[0].key.windowID = Window();
        events[1].type = SDL_QUIT;
        events[2].type = SDL_WINDOWEVENT;
        events[2].window.event = SDL_WINDOWEVENT_CLOSE;
        events[2].window.windowID = Window();
        return events;
    }();
    for (std::size_t i = 0; i < quits.size(); ++i) {
        SCOPED_TRACE(i);
        // Each case gets a new desktop, so a request left by the case before cannot make this one
        // pass. The old one is destroyed first, because otherwise make_unique would build the
        // second while the first still exists.
        desktop.reset();
        desktop = std::make_unique<Sdl::Desktop>();
        desktop->Attach();
        SDL_Event other{};
        other.type = SDL_KEYDOWN;
        // An ordinary key must not ask to quit; without this check a desktop that quits on any key
        // would pass the Escape case.
        other.key.keysym.sym = SDLK_SPACE;
        Push(other);
        Headless::Step();
        EXPECT_FALSE(desktop->QuitRequested());
        Push(quits[i]);
        Headless::Step();
        EXPECT_TRUE(desktop->QuitRequested());
    }
}

} // namespace

#pragma once

// Shared by the drawing suites: the headless engine with the game's screen
// drawn the way the window draws it, into memory, and colour comparisons
// that allow for rounding.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Platform/Headless/Headless.h"
#include "Platform/Sdl/OffscreenScreen.h"
#include "Platform/Sdl/TtfTextMeasurer.h"
#include "Platform/UI/TextMeasurer.h"
#include "platform/TestScene.h"

namespace DrawingTest {

inline bool Close(Platform::Color32 got, Platform::Color32 want, int tolerance) {
    auto near = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int(a) - int(b)) <= tolerance; };
    return near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b);
}

inline ::testing::AssertionResult Near(Platform::Color32 got, Platform::Color32 want, int tolerance = 3) {
    if (Close(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << "), want (" << int(want.r) << ", " << int(want.g) << ", " << int(want.b)
                                         << ")";
}

class Drawing : public TestScene::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        screen = std::make_unique<Platform::Sdl::OffscreenScreen>(
            dynamic_cast<Platform::Sdl::TtfTextMeasurer&>(Platform::TextMeasurer::Current()));
    }
    void TearDown() override {
        screen.reset();
        SceneTest::TearDown();
    }

    // One frame stepped (layout, input, animators), then drawn.
    void Draw() {
        Platform::Headless::Step();
        screen->Draw();
        picture = screen->Read();
    }
    // A pixel by screen position, bottom-left origin.
    Platform::Color32 At(int x, int y) const {
        return picture.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                              static_cast<std::size_t>(x)];
    }
    Platform::Color32 At(Platform::Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    std::unique_ptr<Platform::Sdl::OffscreenScreen> screen;
    Platform::PictureDecoder::Picture picture;
};

} // namespace DrawingTest

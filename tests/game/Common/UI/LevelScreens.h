#pragma once

// The level screens as the game uses them: each shipped template on a
// 1080 x 1920 canvas, stepped in frames of 1/16 s so that every mark of a
// screen's timeline falls on a frame.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "game/Common/UI/UiTestScene.h"

namespace LevelScreens {

constexpr float Frame = 1.0f / 16.0f;

class Fixture : public UiTestScene::Fixture {
protected:
    void SetUp() override { Boot(OptionsFor(1080, 1920)); }

    static Platform::Headless::Options OptionsFor(int width, int height) {
        Platform::Headless::Options options;
        options.screenWidth = width;
        options.screenHeight = height;
        options.frameSeconds = Frame;
        return options;
    }

    // The template under a new canvas "Canvas", through its first frame;
    // `beforeFirstFrame` may change the copy once it is created.
    Platform::SceneObject& Place(const std::string& templateName,
                                 const std::function<void(Platform::SceneObject&)>& beforeFirstFrame = {}) {
        Platform::SceneObject& canvas = Platform::SceneObject::Create("Canvas", nullptr, true);
        canvas.AddComponent<Platform::CanvasScaler>();
        canvas.AddComponent<Platform::Canvas>();
        Platform::SceneObject& screen = Platform::Instantiate(templateName, &canvas);
        if (beforeFirstFrame) beforeFirstFrame(screen);
        Platform::Headless::Step();
        root = "Canvas/" + screen.Name();
        return screen;
    }

    // The clock of a timeline: 0 when the screen was shown.
    void StartClock() { frames = 0; }
    // Steps up to `seconds` after the start of the clock.
    void StepTo(float seconds) {
        const int target = static_cast<int>(std::lround(seconds / Frame));
        ASSERT_GE(target, frames) << "the clock runs forward only";
        Platform::Headless::Step(target - frames);
        frames = target;
    }
    float Now() const { return static_cast<float>(frames) * Frame; }

    Platform::SceneObject& At(const std::string& path) const {
        return Platform::Headless::FindByPath(path.empty() ? root : root + "/" + path);
    }
    bool Shown(const std::string& path) const { return At(path).ActiveInHierarchy(); }
    Platform::Image& ImageAt(const std::string& path) const { return *At(path).GetComponent<Platform::Image>(); }
    float Alpha(const std::string& path) const { return At(path).GetComponent<Platform::Graphic>()->Alpha(); }
    Platform::Vector3 WorldAt(const std::string& path) const { return At(path).GetTransform().Position(); }
    Platform::Vector3 ScaleAt(const std::string& path) const { return At(path).GetTransform().LocalScale(); }

    std::size_t Plays(const std::string& clip) const {
        return audio->Count(Platform::Headless::HeadlessAudio::CallKind::Play, clip);
    }

    std::string root;
    int frames = 0;
};

} // namespace LevelScreens

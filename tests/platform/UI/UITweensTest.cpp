/*
 * Checks tweens on UI controls by stepping headless time: what a running tween changes, what it
 * leaves alone, and what happens when its control is destroyed.
 */
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UITweens.h"
#include "platform/UI/UIKit.h"

using namespace Platform;

namespace {

class UITweens : public TestScene::SceneTest {};

TEST_F(UITweens, FadeKeepsTheColourAndSliderTweensDoNotNotify) {
    SceneObject& canvas = UIKit::MakeCanvas();
    auto& label = UIKit::MakeBox(canvas, "Label", {100, 100}).AddComponent<Text>();
    label.SetColor(Color(0.2f, 0.4f, 0.6f, 0.0f));
    // Linear easing makes the halfway value predictable: 0.25 s of 0.5 s takes alpha from 0 to
    // about 0.5.
    Tweens::Fade(label, 1.0f, 0.5f).SetEase(Ease::Linear);
    auto& slider = UIKit::MakeBox(canvas, "Slider", {100, 10}).AddComponent<Slider>();
    slider.SetMaxValue(100);
    int notified = 0;
    slider.OnValueChanged().AddListener([&](float) { ++notified; });
    bool filled = false;
    Tweens::Value(slider, 60, 1.5f).SetEase(Ease::Linear).OnComplete([&] { filled = true; });

    Headless::StepSeconds(0.25f);
    EXPECT_NEAR(label.Alpha(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(label.GetColor().g, 0.4f);
    // Brings the total to 1.75 s, past the end of both the 0.5 s fade and the 1.5 s slider tween.
    Headless::StepSeconds(1.5f);
    EXPECT_FLOAT_EQ(label.Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 60);
    EXPECT_TRUE(filled);
    EXPECT_EQ(notified, 0);
}

TEST_F(UITweens, RemovingTheControlEndsItsTween) {
    SceneObject& canvas = UIKit::MakeCanvas();
    SceneObject& o = UIKit::MakeBox(canvas, "Image", {100, 100});
    auto& image = o.AddComponent<Image>();
    bool completed = false;
    Tweens::Fade(image, 0.0f, 1.0f).OnComplete([&] { completed = true; });
    EXPECT_TRUE(Tweens::IsTweening(image));
    Destroy(o);
    Headless::Step(2);
    // Runs beyond the fade's 1 s, so a tween that had survived would have completed and set the
    // flag. The zero count alone could not tell a finished tween from a removed one.
    Headless::StepSeconds(1.5f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace

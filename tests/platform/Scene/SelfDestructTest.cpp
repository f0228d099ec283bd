/*
 * Checks the timed removal of scene objects: Destroy with a delay and a clock, a template that
 * carries its own SelfDestruct, and a delay of zero. The tests move time by hand through Headless,
 * which takes real and scaled seconds separately, so one clock can stand still while the other
 * runs. A Ref taken before the removal tells afterwards whether the object is still alive.
 */
#include <gtest/gtest.h>

#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SelfDestruct.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

class SelfDestructTest : public TestScene::SceneTest {};

struct ClockCase {
    const char* name;
    SelfDestruct::Clock clock;
    float realPerFrame, scaledPerFrame;
    bool gone; // after 1.1 s of frames
};

TEST_F(SelfDestructTest, DestroyAfterSecondsRunsOnTheClockAsked) {
    const ClockCase cases[] = {
        {"scaled clock", SelfDestruct::Clock::Scaled, 0.1f, 0.1f, true},
        {"scaled clock stopped", SelfDestruct::Clock::Scaled, 0.1f, 0.0f, false},
        {"real clock", SelfDestruct::Clock::Real, 0.1f, 0.1f, true},
        {"real clock while the game's time stands", SelfDestruct::Clock::Real, 0.1f, 0.0f, true},
        {"real clock stopped", SelfDestruct::Clock::Real, 0.0f, 0.1f, false},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each row: where the asked clock stands still, Effect and Spark outlive
        // their row, and a later Find("Spark") would meet them.
        Headless::Boot();
        SceneObject& effect = SceneObject::Create("Effect");
        SceneObject::Create("Spark", &effect);
        Ref<SceneObject> ref(effect);
        Destroy(effect, 1.0f, c.clock);
        // Nine steps of 0.1 make 0.9 s, short of the 1.0 s delay; the two steps below make 1.1 s,
        // so rounding in the sum cannot decide the result.
        for (int i = 0; i < 9; ++i) Headless::StepClocks(c.realPerFrame, c.scaledPerFrame);
        EXPECT_TRUE(ref.IsAlive()) << "not before its time";
        for (int i = 0; i < 2; ++i) Headless::StepClocks(c.realPerFrame, c.scaledPerFrame);
        EXPECT_EQ(ref.IsAlive(), !c.gone);
        EXPECT_EQ(SceneObject::Find("Spark") == nullptr, c.gone) << "children go with it";
        EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
    }
}

TEST_F(SelfDestructTest, AnEffectTemplateCarriesItsOwnRemoval) {
    assets.Write("Templates/Splash.json", R"({"name": "Splash", "active": false, "components": [
        {"type": "SelfDestruct", "fields": {"Seconds": 0.5, "Clock": "Real"}}]})");
    SceneObject& splash = Instantiate("Splash");
    Ref<SceneObject> ref(splash);
    EXPECT_EQ(splash.GetComponent<SelfDestruct>()->GetClock(), SelfDestruct::Clock::Real);
    // With scaled time at zero only the real clock can count: 0.3 s is short of the 0.5 s delay,
    // 0.6 s is past it.
    Headless::StepClocks(0.3f, 0.0f);
    EXPECT_TRUE(ref.IsAlive());
    Headless::StepClocks(0.3f, 0.0f);
    EXPECT_FALSE(ref.IsAlive()) << "an inactive effect goes too";
}

TEST_F(SelfDestructTest, NoTimeRemovesAtTheEndOfTheFrameAndAnEarlierRemovalEndsTheWait) {
    SceneObject& now = SceneObject::Create("Now");
    Ref<SceneObject> nowRef(now);
    Destroy(now, 0.0f);
    EXPECT_TRUE(nowRef.IsAlive());
    Headless::Step();
    EXPECT_FALSE(nowRef.IsAlive());

    for (SelfDestruct::Clock clock : {SelfDestruct::Clock::Scaled, SelfDestruct::Clock::Real}) {
        SceneObject& early = SceneObject::Create("Early");
        Destroy(early, 0.5f, clock);
        // The removal without a delay overtakes the timed one; the 1 s step then passes the 0.5 s
        // mark, which must raise no error for an object already gone.
        Destroy(early);
        Headless::Step();
        Headless::StepSeconds(1.0f);
    }
    EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
}

} // namespace

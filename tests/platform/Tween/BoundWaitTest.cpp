/*
 * Checks when a pending wait dies together with something in the scene. The first test crosses
 * three kinds of wait with five ways of binding and removing, and the second does the same across
 * a scene change. Each wait lasts half a second and counts its calls, so after more than a second
 * the counter tells a dead wait (0) from one that survived (1).
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "platform/Scene/Probe.h"
#include "platform/TestScene.h"

using namespace Platform;

namespace {

class BoundWaits : public TestScene::SceneTest {};

// A wait of each kind the library makes, bound to `target` when one is given.
struct WaitKind {
    const char* name;
    // The callback keeps a reference to the counter, so the counter has to outlive the wait that
    // is made.
    std::function<Tween(int& calls)> make;
};

const WaitKind Kinds[] = {
    {"delayed call", [](int& calls) { return Tweens::DelayedCall(0.5f, [&calls] { ++calls; }); }},
    {"tween",
     [](int& calls) {
         return Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f).OnComplete([&calls] { ++calls; });
     }},
    {"sequence",
     [](int& calls) {
         // The sequence is turned into a plain Tween through its id, so that the three kinds fit
         // one function type.
         return Tween(Tweens::CreateSequence().AppendInterval(0.5f).AppendCallback([&calls] { ++calls; }).Id());
     }},
};

enum class Binding { Object, Component, Unbound };

struct BindCase {
    const char* name;
    Binding binding;
    // Chooses what is destroyed: the probe alone, with its object staying alive, or the whole
    // object.
    bool removeComponentOnly;
    bool dies;
};

TEST_F(BoundWaits, AWaitBoundToAnObjectDiesWithItAndAnUnboundOneDoesNot) {
    const BindCase cases[] = {
        {"bound to the object", Binding::Object, false, true},
        {"bound to a component, its object removed", Binding::Component, false, true},
        {"bound to a component removed on its own", Binding::Component, true, true},
        {"bound to the object, a component of it removed", Binding::Object, true, false},
        {"unbound", Binding::Unbound, false, false},
    };
    for (const WaitKind& kind : Kinds) {
        for (const BindCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            // A fresh boot for each pair keeps objects and waits of the previous pair out of this
            // one.
            Headless::Boot();
            SceneObject& o = SceneObject::Create("Stickman");
            Probe& probe = o.AddComponent<Probe>();
            int calls = 0;
            Tween wait = kind.make(calls);
            if (c.binding == Binding::Object) wait.SetTarget(o);
            if (c.binding == Binding::Component) wait.SetTarget(probe);
            // Taken while the target is alive, because the references o and probe must not be used
            // once the removal has happened. An unbound case gets the probe's handle too but never
            // asks about it.
            const Handle target = c.binding == Binding::Object ? o.GetHandle() : probe.GetHandle();
            Headless::StepSeconds(0.1f);
            if (c.removeComponentOnly)
                Destroy(probe);
            else
                Destroy(o);
            Headless::Step();
            EXPECT_EQ(wait.IsActive(), !c.dies) << "at once when the removal takes effect";
            if (c.binding != Binding::Unbound) {
                EXPECT_EQ(Tweens::IsTweening(target), !c.dies);
            }
            Headless::StepSeconds(1.0f);
            EXPECT_EQ(calls, c.dies ? 0 : 1);
            EXPECT_EQ(Engine::ErrorCount(), 0u) << Engine::LastError();
        }
    }
}

TEST_F(BoundWaits, AnUnboundWaitOutlivesASceneChangeAndABoundOneDoesNot) {
    assets.Write("Scenes/Level.json", R"({"objects": [{"name": "Hole"}]})");
    assets.Write("Scenes/Next.json", R"({"objects": [{"name": "Other"}]})");
    SceneManager::LoadScene("Level");
    // Dereferenced without a frame in between, so this relies on the first scene's objects
    // existing when LoadScene returns.
    SceneObject& hole = *SceneObject::Find("Hole");
    int bound = 0, unbound = 0;
    Tweens::DelayedCall(0.5f, [&bound] { ++bound; }).SetTarget(hole);
    // No SetTarget here: a transform tween is bound to its transform from the start, so it has to
    // die with Hole as well.
    Tweens::LocalMoveX(hole.GetTransform(), 3, 0.5f).OnComplete([&bound] { ++bound; });
    Tweens::DelayedCall(0.5f, [&unbound] { ++unbound; });
    SceneManager::LoadScene("Next");
    Headless::Step();
    EXPECT_EQ(SceneObject::Find("Hole"), nullptr);
    Headless::StepSeconds(1.0f);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(unbound, 1) << "an unbound wait runs on into the next scene";
}

} // namespace

/*
 * Checks that a Ref made from a bare handle compares kinds when it is read, not when it is made. A
 * living target of another kind throws InvalidCastError, a base class of the target is accepted,
 * and a target that is gone reads as null.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using ::testing::HasSubstr;

namespace {

class References : public ProbeSceneTest {};

TEST_F(References, AHandleOfAnotherKindIsNeverReadAsThatKind) {
    SceneObject& object = SceneObject::Create("object");
    Probe& probe = MakeProbe("probe");
    struct Case {
        const char* name;
        std::function<void()> read;
        const char* wanted;
        const char* found;
    };
    // The cases read in different ways, through Get, the arrow, IsAlive and the star, so that none
    // of them gets round the check.
    const Case cases[] = {
        {"an object as a transform", [&] { Ref<Transform>::FromHandle(object.GetHandle()).Get(); }, "Transform",
         "SceneObject"},
        {"a transform as a probe", [&] { (void)Ref<Probe>::FromHandle(object.GetTransform().GetHandle())->Label; },
         "Probe", "Transform"},
        {"a component as an object", [&] { (void)Ref<SceneObject>::FromHandle(probe.GetHandle()).IsAlive(); },
         "SceneObject", "Probe"},
        {"a base class as a derived one", [&] { (void)*Ref<EarlyProbe>::FromHandle(probe.GetHandle()); }, "EarlyProbe",
         "Probe"},
    };
    for (const Case& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << c.name << ": read without an error";
        } catch (const InvalidCastError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.wanted)) << c.name;
            EXPECT_THAT(e.what(), HasSubstr(c.found)) << c.name;
        }
    }

    // Reading as a class the target derives from is fine.
    EXPECT_EQ(Ref<Component>::FromHandle(probe.GetHandle()).Get(), &probe);
    EXPECT_EQ(Ref<Probe>::FromHandle(probe.GetHandle()).Get(), &probe);

    // Once the target is gone the handle resolves to nothing, and reads as none.
    Ref<Transform> wrong = Ref<Transform>::FromHandle(object.GetHandle());
    // Making the wrong reference above raised no error. Destroy only marks the object; the Step
    // removes it, and then there is no kind left to compare, so Get returns null instead of
    // throwing.
    Destroy(object);
    Headless::Step();
    EXPECT_EQ(wrong.Get(), nullptr);
    EXPECT_TRUE(wrong == nullptr);
}

} // namespace

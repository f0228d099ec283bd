/*
 * Builds the character that the runner tests drive and reads back its facing and new errors. SetUp
 * prepares the scene and takes the error mark, Make then creates the character and stores it for
 * the fixture's helpers, so Make must come before them.
 */
#include "game/Base/CharacterTestScene.h"

#include "Scripts/Common/AudioManager.h"

using Platform::Vector3;

// CallMethod finds methods by this published name; one left out here is reported as an
// ArgumentError.
PLATFORM_REGISTER_COMPONENT(TestCharacter) { type.Method("MoveFinished", &TestCharacter::MoveFinished); }

namespace CharacterTestScene {

Fixture::Fixture() { modules = {TestScene::ComponentsOf<TestCharacter>("character tests")}; }

void Fixture::SetUp() {
    AudioSceneTest::SetUp();
    AudioManager::Instance.Reset();
    // Taken last, so errors counted during the set-up are not charged to the test.
    MyErrorsSeen = Platform::Engine::ErrorCount();
}

TestCharacter& Fixture::Make(Vector3 position, bool idle) {
    Platform::SceneObject& object = Platform::SceneObject::Create("Character");
    object.GetTransform().SetPosition(position);
    std::vector<Platform::AnimatorState> states;
    // Every state named by the rows below must be listed here.
    for (const char* name : {"Idle", "Walk", "Run", "Jump", "Hit", "Idle_A", "Idle_B"})
        states.push_back({name, 1.0f, true, ""});
    object.AddComponent<Platform::Animator>().SetStates(std::move(states));
    character = &object.AddComponent<TestCharacter>();
    character->Animations = {{CharacterAnimations::Idle, "Idle", 1.0f, 0.0f},
                             {CharacterAnimations::Walk, "Walk", 2.0f, 0.0f},
                             {CharacterAnimations::Run, "Run", 1.5f, 0.0f},
                             {CharacterAnimations::Jump, "Jump", 1.0f, 0.0f},
                             {CharacterAnimations::Hit, "Hit", 0.5f, 0.2f}};
    if (idle)
        character->IdleAnimations = {{CharacterAnimations::None, "Idle_A"}, {CharacterAnimations::None, "Idle_B"}};
    return *character;
}

Vector3 Fixture::Facing() const {
    const Vector3 f = Body().Forward();
    return Vector3{f.x, 0.0f, f.z}.Normalized();
}

// Reading moves the mark: after one error, two calls give 1 and then 0.
std::uint64_t Fixture::NewErrors() {
    const std::uint64_t now = Platform::Engine::ErrorCount();
    const std::uint64_t added = now - MyErrorsSeen;
    MyErrorsSeen = now;
    return added;
}

} // namespace CharacterTestScene

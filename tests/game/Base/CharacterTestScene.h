#pragma once

// A command-driven character made for the tests: an object with an animator
// of every state the rows name, and a character that counts the calls of
// its published method and opens its protected state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Render/Animator.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Base/CharacterBase.h"
#include "Scripts/Common/Extensions.h"
#include "game/VectorNear.h"
#include "platform/Audio/TestAudio.h"

class TestCharacter : public CharacterBase {
    PLATFORM_COMPONENT(TestCharacter, CharacterBase)
public:
    int MoveFinishedCalls = 0;
    void MoveFinished() { ++MoveFinishedCalls; }

    using CharacterBase::GetCharacterAnimation;
    using CharacterBase::MyAnimatorEndRunAnimation;
    using CharacterBase::MyCurrentCharacterAnimation;
};

namespace CharacterTestScene {

inline std::string CommandName(CharacterCommands command) {
    for (const auto& [name, value] : PlatformEnumNames(static_cast<CharacterCommands*>(nullptr)).names)
        if (value == command) return std::string(name);
    return std::to_string(static_cast<int>(command));
}

// Frames of 0.1 s: the waits, moves and pauses the tests check are whole tenths.
class Fixture : public TestAudio::AudioSceneTest {
protected:
    Fixture();
    void SetUp() override;

    // "Character" at `position` with the rows Idle, Walk (speed 2), Run,
    // Jump and Hit; `idle` adds the idle rows Idle_A and Idle_B.
    TestCharacter& Make(Platform::Vector3 position = {}, bool idle = false);

    void Queue(CharacterCommands command, const std::string& parameters) {
        character->Commands.emplace_back(command, parameters);
    }
    Platform::Animator& Anim() const { return *character->GetSceneObject().GetComponent<Platform::Animator>(); }
    Platform::Transform& Body() const { return character->GetTransform(); }

    // Which way the character looks, flattened.
    Platform::Vector3 Facing() const;
    // Error reports since the last call.
    std::uint64_t NewErrors();

    static std::string Point(Platform::Vector3 v) { return Extensions::ConvertVector3toCommandString(v); }

    TestCharacter* character = nullptr;

private:
    std::uint64_t MyErrorsSeen = 0;
};

} // namespace CharacterTestScene

/*
 * Instantiates the board's templates by name inside a started level and checks the components,
 * tables and pictures they carry. Each test makes its own objects, apart from the sound test,
 * which reads the running game's audio manager. The stickman and the pipe share one check of their
 * colour tables. Null checks that guard a later dereference are ASSERTs, so a missing part ends
 * the test with a message instead of a crash.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Physics/Collider.h"
#include "Platform/Render/Animator.h"
#include "Platform/Render/MeshRenderer.h"
#include "Platform/Render/Outline.h"
#include "Platform/Render/WorldPicture.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/SelfDestruct.h"
#include "Platform/Scene/Template.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"
#include "game/Levels/LevelPlay.h"

using Platform::SceneObject;

namespace {

// The board's templates as the level scenes and the rules use them: what the
// game's code asks of each one, so that a renamed child, a dropped row or a
// missing picture shows here rather than in the middle of a level.
class BoardTemplates : public LevelPlay::Fixture {
protected:
    // Runs before each test, so the objects are made while a level is running and the audio
    // manager can be reached.
    void SetUp() override { StartLevel(1); }

    static SceneObject& Make(const std::string& name) { return Platform::Instantiate(Platform::Template(name)); }

    // Every colour with its own loaded material of that colour's name.
    static void ExpectEveryColour(const std::vector<ItemColor>& table) {
        // A set drops repeats: eight rows with one colour twice still give 7, while seven rows
        // with one colour twice give 6 and fail the count at the end.
        std::set<ItemColors> colours;
        for (const ItemColor& row : table) {
            SCOPED_TRACE(static_cast<int>(row.Color));
            colours.insert(row.Color);
            // Guards the Name() call below. In a helper a failed ASSERT returns from the helper
            // only, so the calling test goes on with its next line.
            ASSERT_TRUE(row.Material);
            // The null pointer is there for its type alone, to select the name table of
            // ItemColors. The row's value is looked up in it to get the name its material must
            // bear.
            for (const auto& [name, value] : PlatformEnumNames(static_cast<ItemColors*>(nullptr)).names)
                if (value == row.Color) {
                    EXPECT_EQ(row.Material->Name(), std::string(name));
                }
        }
        EXPECT_EQ(colours.size(), 7u);
    }
};

TEST_F(BoardTemplates, TheStickmanCarriesWhatTheRulesAndThePowerUpsAskForOnOneObject) {
    SceneObject& object = Make("Stickman");
    EXPECT_TRUE(object.CompareTag("Stickman"));
    const Stickman* stickman = object.GetComponent<Stickman>();
    ASSERT_NE(stickman, nullptr);
    EXPECT_NE(object.GetComponent<Platform::Collider>(), nullptr);
    EXPECT_NE(object.GetComponent<Platform::Outline>(), nullptr);
    const Platform::Animator* animator = object.GetComponent<Platform::Animator>();
    ASSERT_NE(animator, nullptr);
    for (CharacterAnimations wanted :
         {CharacterAnimations::Idle, CharacterAnimations::Walk, CharacterAnimations::Jump}) {
        SCOPED_TRACE(static_cast<int>(wanted));
        // Rows are counted over the whole list instead of stopping at the first match, so an
        // animation without a row (0) fails as well as one with two rows (2).
        int rows = 0;
        for (const CharacterAnimation& row : stickman->Animations)
            if (row.Animation == wanted) {
                ++rows;
                EXPECT_TRUE(animator->HasState(row.Name)) << "no animator state '" << row.Name << "'";
            }
        EXPECT_EQ(rows, 1);
    }
    ExpectEveryColour(stickman->StickmanColorList);
    ASSERT_TRUE(stickman->MaterialObject);
    // The object whose material is set may be another than the stickman's own, so the renderer is
    // looked for on it.
    EXPECT_NE(stickman->MaterialObject->GetComponent<Platform::MeshRenderer>(), nullptr);
    EXPECT_EQ(stickman->PipeEnterEffect.Name(), "PipeEnterEffect");
}

TEST_F(BoardTemplates, ThePipeShowsEveryColourAndHasNoCollider) {
    SceneObject& object = Make("Pipe");
    EXPECT_TRUE(object.CompareTag("Pipe"));
    const WarpPipe* pipe = object.GetComponent<WarpPipe>();
    ASSERT_NE(pipe, nullptr);
    EXPECT_NE(object.GetComponent<Platform::MeshRenderer>(), nullptr);
    ExpectEveryColour(pipe->PipeColorList);
    EXPECT_TRUE(object.GetComponentsInChildren<Platform::Collider>(true).empty());
}

TEST_F(BoardTemplates, TheTilesAreGroundAndOnlyTheWheelShowsADisc) {
    struct Case {
        const char* name;
        GroundType type;
    };
    for (const Case& c : {Case{"GroundTile", GroundType::Default}, Case{"ColorWheelTile", GroundType::ColorWheel}}) {
        SCOPED_TRACE(c.name);
        SceneObject& object = Make(c.name);
        const Ground* ground = object.GetComponent<Ground>();
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ground->GroundType, c.type);
        const SceneObject* disc = ground->ColorWheel.Get();
        // One comparison covers both tiles. For GroundTile the right side is false, so the disc
        // may be null or inactive; for ColorWheelTile it is true, so the disc must exist and be
        // active.
        EXPECT_EQ(disc && disc->ActiveInHierarchy(), c.type == GroundType::ColorWheel);
        // The disc is tested again because the EXPECT above does not stop the test when the
        // wheel's disc is null.
        if (disc && c.type == GroundType::ColorWheel) {
            const auto* picture = disc->GetComponent<Platform::WorldPicture>();
            ASSERT_NE(picture, nullptr);
            EXPECT_NE(picture->GetSprite(), nullptr);
        }
        EXPECT_TRUE(object.GetComponentsInChildren<Platform::Collider>(true).empty());
    }
}

TEST_F(BoardTemplates, TheHoleCountsTurnsItsRingAndReleasesStickmen) {
    SceneObject& object = Make("Hole");
    const Hole* hole = object.GetComponent<Hole>();
    ASSERT_NE(hole, nullptr);
    EXPECT_TRUE(hole->CountText);
    EXPECT_TRUE(hole->Circle);
    // The hole refers to its stickmen by template, and only the name is compared; what that
    // template holds is checked by the stickman test.
    EXPECT_EQ(hole->StickmanObject.Name(), "Stickman");
    // The arrow is found by its child name, so renaming it in the template gives null here and
    // fails the next line.
    const SceneObject* arrow = object.FindChild("ExitArrow");
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->GetComponent<Platform::WorldPicture>(), nullptr);
    EXPECT_NE(arrow->GetComponent<Platform::WorldPicture>()->GetSprite(), nullptr);
    EXPECT_TRUE(object.GetComponentsInChildren<Platform::Collider>(true).empty());
}

// Short bursts: each shows a picture and is gone within a second.
TEST_F(BoardTemplates, TheEffectsBurstAndRemoveThemselves) {
    for (const char* name : {"PipeEnterEffect", "ColorChangeEffect"}) {
        SCOPED_TRACE(name);
        SceneObject& object = Make(name);
        EXPECT_NE(object.GetComponent<Platform::SelfDestruct>(), nullptr);
        const auto pictures = object.GetComponentsInChildren<Platform::WorldPicture>();
        ASSERT_FALSE(pictures.empty());
        for (const Platform::WorldPicture* picture : pictures) EXPECT_NE(picture->GetSprite(), nullptr);
        // The handle is taken before time runs, since it turns false once the object is destroyed.
        // After the step the plain reference and the picture pointers may dangle, so only the
        // handle is read.
        const Platform::Ref<SceneObject> effect(object);
        Platform::Headless::StepSeconds(1.0f);
        EXPECT_FALSE(effect) << "still there after a second";
    }
}

// The board's sounds are played by name; one the sounds folder lacks would
// be skipped in silence.
TEST_F(BoardTemplates, TheSoundsTheBoardPlaysAreLoaded) {
    // The loop dereferences the instance, so the test ends here if there is none.
    ASSERT_TRUE(AudioManager::Instance);
    for (const char* sound : {"Walk", "Pop", "ColorChange", "Jump"})
        EXPECT_TRUE((*AudioManager::Instance)[sound]) << sound;
    EXPECT_EQ(Platform::Engine::ErrorCount(), 0u) << Platform::Engine::LastError();
}

} // namespace

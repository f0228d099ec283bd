#pragma once

// Level scenes made for the tests: a game scene with a test level object, the
// message box, a banner label, a commercial-break banner, a button and a
// level-start screen, beside level scenes Level_1 to Level_12 and a bonus
// scene, in an assets folder of their own.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessAudio.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Base/LevelManagerBase.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "platform/TestScene.h"

// A level object that counts its fade hooks (process-wide, so that they
// survive a level change) and opens the protected steps to the tests.
class TestLevel : public LevelManagerBase {
    PLATFORM_COMPONENT(TestLevel, LevelManagerBase)
public:
    static inline int Created = 0;
    static inline int FadeIns = 0;
    static inline int FadeOuts = 0;

    // As the tile level does: the fade-in right after the base's first frame.
    bool FadesInAtFirstFrame = false;
    // Runs the base's level end after counting.
    bool EndsLevelOnFadeOut = false;
    // Runs inside the frame, after the base's step.
    std::function<void(TestLevel&)> onFrame;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    using LevelManagerBase::ChangeLevel;
    using LevelManagerBase::FadeInScreen;
    using LevelManagerBase::FadeOutScreen;
    using LevelManagerBase::GetProgressImage;
    using LevelManagerBase::MyFadeImages;
    bool BossLevel() const { return IsPlayingBossLevel; }
    const std::string& LevelNo() const { return CurrentLevelNoString; }
    Platform::Image& Layer(std::size_t index) const { return *MyFadeImages.at(index); }

protected:
    void OnFadeInCompleted() override;
    void OnFadeOutCompleted() override;
};

// Counts the taps on the scene's button.
class TapCounter : public Platform::Component {
    PLATFORM_COMPONENT(TapCounter, Platform::Component)
public:
    static inline int Taps = 0;
    void Tapped() { ++Taps; }
};

// Stands in for the level-start screen.
class StartScreen : public MenuManagerBase {
    PLATFORM_COMPONENT(StartScreen, MenuManagerBase)
public:
    void OnCreate() override;
};

// What the tests reach that only the level itself uses.
struct LevelManagerBaseTestPeer {
    static void RunCommercialBreak(LevelManagerBase& level) { level.RunCommercialBreak(); }
};

namespace LevelTestScene {

class Fixture : public ::testing::Test {
protected:
    Fixture();
    void SetUp() override { Boot(); }
    void TearDown() override;

    // A fresh engine on the folder; the level statics start afresh.
    void Boot(Platform::Headless::Options options = {});

    // The game scene "LevelGame" with these fields of its level object (JSON
    // members, such as "GameLevelCount": 5); `audio` adds a sound manager.
    void WriteGame(const std::string& levelFields, bool audio = true);
    // Loads it (the level scene loads with it), nothing stepped.
    void LoadGame(const std::string& levelFields = "", bool audio = true);
    // Loads it and runs its first frame.
    void StartLevel(const std::string& levelFields = "", bool audio = true);

    TestLevel& Level() const;
    // The level scene loaded beside the game scene, or "" when none.
    static std::string LevelScene();
    static bool Active(const std::string& path);

    TestScene::TempAssets assets;
    Platform::Headless::HeadlessAudio* audio = nullptr;
};

} // namespace LevelTestScene

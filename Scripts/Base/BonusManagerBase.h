#pragma once

#include <memory>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/UI/Sprite.h"
#include "Scripts/Base/InternetCheck.h"

// The level object of a bonus scene: it keeps the process-wide bonus value,
// records the scene's level type in the settings and holds play behind the
// no-internet box, as a level does, with fixed English texts.
class BonusManagerBase : public Platform::Component {
    PLATFORM_COMPONENT(BonusManagerBase, Platform::Component)
public:
    BonusManagerBase() = default;
    // The editor fields only: a copy starts with none of the original's running state.
    BonusManagerBase(const BonusManagerBase& other);

    // Nothing reads it.
    std::string LevelMusic;
    // Nothing reads it.
    std::string ReturnSceneName = "GameScene";
    // Stored under "LevelType" at creation.
    std::string LevelTypeName;
    bool NeedsInternet = true;
    // The background picture of the no-internet box.
    std::shared_ptr<Platform::Sprite> NoInternetImage;

    // -1 until a bonus object computes it: 50 per stored bonus level, plus 50.
    static int BonusValue() { return PBonusValue; }
    static void SetBonusValue(int value) { PBonusValue = value; }
    static bool BonusCompleted() { return PBonusCompleted; }
    static std::shared_ptr<Platform::Sprite> BonusImage() { return PBonusImage; }
    static void SetBonusImage(std::shared_ptr<Platform::Sprite> image) { PBonusImage = std::move(image); }

    // Back to the start of the process.
    static void ResetForTests();

protected:
    static constexpr int NoInternetMessageId = InternetCheck::NoInternetMessageId;

    static void SetBonusCompleted(bool value) { PBonusCompleted = value; }

    // The bonus value and the level type.
    void OnCreate() override;
    // The no-internet box starts following its triggers.
    void OnFirstFrame() override;
    void OnFrame() override {}
    // The bonus value goes back to -1 for the next bonus object.
    void OnRemove() override;

    // Also run by the delayed call of its name.
    void CheckInternetState();

private:
    static inline int PBonusValue = -1;
    static inline bool PBonusCompleted = false;
    static inline std::shared_ptr<Platform::Sprite> PBonusImage;

    InternetCheck MyInternetCheck;
};

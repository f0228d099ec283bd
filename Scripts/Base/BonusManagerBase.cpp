/*
 * Sets up a bonus scene in steps tied to the object's life: creation computes the shared bonus
 * value and saves the level type, the first frame starts the internet check, and removal undoes
 * both the value and the check. The bonus value, completion flag and image are static, so they are
 * shared by all instances.
 */
#include "Scripts/Base/BonusManagerBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Scripts/Common/Settings.h"

using Quorvane::Settings;

PLATFORM_REGISTER_COMPONENT(BonusManagerBase) {
    type.Field("LevelMusic", &BonusManagerBase::LevelMusic);
    type.Field("ReturnSceneName", &BonusManagerBase::ReturnSceneName);
    type.Field("LevelTypeName", &BonusManagerBase::LevelTypeName);
    type.Field("NeedsInternet", &BonusManagerBase::NeedsInternet);
    type.Field("NoInternetImage", &BonusManagerBase::NoInternetImage);
    type.Method("CheckInternetState", &BonusManagerBase::CheckInternetState);
}

namespace {

// 50 per bonus level, plus 50, held to the int range whatever the store says.
int BonusValueFor(std::int32_t bonusLevel) {
    // Computed in 64 bits, so a huge stored level cannot overflow before the clamp. Level 1 gives
    // 100, level 3 gives 200.
    const std::int64_t value = static_cast<std::int64_t>(bonusLevel) * 50 + 50;
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

BonusManagerBase::BonusManagerBase(const BonusManagerBase& other)
    : Component(other),
      LevelMusic(other.LevelMusic),
      ReturnSceneName(other.ReturnSceneName),
      LevelTypeName(other.LevelTypeName),
      NeedsInternet(other.NeedsInternet),
      NoInternetImage(other.NoInternetImage) {}

void BonusManagerBase::ResetForTests() {
    PBonusValue = -1;
    PBonusCompleted = false;
    PBonusImage.reset();
}

void BonusManagerBase::OnCreate() {
    // A value set before creation is kept. The formula yields multiples of 50 or an int limit, so
    // -1 cannot be a computed value.
    if (PBonusValue == -1) PBonusValue = BonusValueFor(Settings::ReadIntSetting("BonusLevel", 1));
    PBonusCompleted = false;
    Settings::WriteSetting("LevelType", LevelTypeName);
    Settings::Save();
}

void BonusManagerBase::OnFirstFrame() { MyInternetCheck.Follow(*this, NeedsInternet); }

void BonusManagerBase::OnRemove() {
    PBonusValue = -1;
    MyInternetCheck.Unfollow();
}

void BonusManagerBase::CheckInternetState() {
    MyInternetCheck.Check(
        [] {
            return InternetCheck::BoxTexts{
                "Network Connection!", "We require internet to provide you latest content, please switch it on!", "Ok"};
        },
        NoInternetImage);
}

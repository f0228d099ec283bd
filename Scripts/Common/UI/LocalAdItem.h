#pragma once

#include <memory>
#include <string>

#include "Platform/Scene/FieldKinds.h"
#include "Platform/UI/Sprite.h"

// One house ad as the scene gives it (LocalAdMenuManager::LocalAdItem).
struct LocalAdItem {
    // The full-screen picture.
    std::shared_ptr<Platform::Sprite> Interstitial;
    std::shared_ptr<Platform::Sprite> Banner;
    // Opened by a tap on this ad.
    std::string AndroidURL;
    // Another platform's address; nothing opens it.
    std::string iOSURL;
};

PLATFORM_ROW_FIELDS(LocalAdItem) {
    row.Field("Interstitial", &LocalAdItem::Interstitial);
    row.Field("Banner", &LocalAdItem::Banner);
    row.Field("AndroidURL", &LocalAdItem::AndroidURL);
    row.Field("iOSURL", &LocalAdItem::iOSURL);
}

/*
 * Keeps a UI area inside the device's safe area and announces screen changes. Each manager joins
 * the shared helpers list when created, fits its own area and picks its canvas scaling. Afterwards
 * only the manager at the front of the list compares the screen with the shared last-seen values;
 * a new safe area refits the listed managers, while a new orientation or resolution raises the
 * event.
 */
#include "Scripts/Common/Mobile/SafeAreaManager.h"

#include <algorithm>
#include <cmath>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/CanvasScaler.h"

using Platform::Screen;
using Platform::Vector2;

PLATFORM_REGISTER_COMPONENT(SafeAreaManager) {}

namespace {

Vector2 ScreenSize() { return Vector2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

} // namespace

void SafeAreaManager::OnCreate() {
    Platform::Ref<SafeAreaManager> self(this);
    if (std::find(helpers.begin(), helpers.end(), self) == helpers.end()) helpers.push_back(self);

    canvas = Platform::Ref<Platform::Canvas>(GetComponent<Platform::Canvas>());
    rectTransform = Platform::Ref<Platform::RectTransform>(dynamic_cast<Platform::RectTransform*>(&GetTransform()));
    Platform::SceneObject* area = GetSceneObject().FindChild("SafeArea");
    safeAreaTransform = Platform::Ref<Platform::RectTransform>(
        area ? dynamic_cast<Platform::RectTransform*>(&area->GetTransform()) : nullptr);

    // Only the first manager records the baseline; a later one overwriting it could hide a change
    // the front manager has not noticed yet.
    if (!screenChangeVarsInitialized) {
        lastOrientation = Screen::Orientation();
        lastResolution = ScreenSize();
        lastSafeArea = Screen::SafeArea();
        screenChangeVarsInitialized = true;
    }

    ApplySafeArea();

    // A dpi of 0 makes the diagonal infinite: a large screen.
    const double dpi = Screen::Dpi();
    const double w = Screen::Width() / dpi;
    const double h = Screen::Height() / dpi;
    // The diagonal is in inches: 2400 x 1080 at 400 dpi gives 6 x 2.7, about 6.6, so the match
    // value is 0; from 7 inches up it is 1.
    const double diagonal = std::sqrt(w * w + h * h);
    auto* scaler = canvas->GetComponent<Platform::CanvasScaler>();
    if (!scaler) throw Platform::MissingReferenceError(GetSceneObject().Path() + " has no CanvasScaler");
    scaler->SetMatchWidthOrHeight(diagonal >= 7.0 ? 1.0f : 0.0f);
}

void SafeAreaManager::ApplySafeArea() {
    Platform::RectTransform* area = safeAreaTransform.Get();
    if (!area) return;
    Platform::Rect safe = Screen::SafeArea();
    Platform::Rect pixels = canvas->PixelRect();
    // Written as negations so that a NaN size is turned away too.
    if (!(pixels.width > 0) || !(pixels.height > 0)) return;
    // Anchors are fractions of the canvas: a safe area from 100 to 1900 on a canvas 2000 wide
    // gives 0.05 and 0.95.
    area->SetAnchorMin(Vector2{safe.x / pixels.width, safe.y / pixels.height});
    area->SetAnchorMax(Vector2{(safe.x + safe.width) / pixels.width, (safe.y + safe.height) / pixels.height});
}

void SafeAreaManager::OnFrame() {
    if (helpers.empty() || helpers.front().Get() != this) return;
    // OrientationChanged also stores the new size, so a rotation that swaps width and height does
    // not raise the event a second time through the resolution check below.
    if (Screen::IsMobilePlatform() && Screen::Orientation() != lastOrientation) OrientationChanged();
    if (!(Screen::SafeArea() == lastSafeArea)) SafeAreaChanged();
    Vector2 size = ScreenSize();
    if (size.x != lastResolution.x || size.y != lastResolution.y) ResolutionChanged();
}

void SafeAreaManager::OnRemove() {
    auto it = std::find_if(helpers.begin(), helpers.end(), [this](const auto& h) { return h.Get() == this; });
    // When the front entry is erased, the next manager in the list takes over the watching.
    if (it != helpers.end()) helpers.erase(it);
}

void SafeAreaManager::OrientationChanged() {
    lastOrientation = Screen::Orientation();
    lastResolution = ScreenSize();
    OnResolutionOrOrientationChanged.Raise(nullptr, Platform::EventArgs{});
}

void SafeAreaManager::SafeAreaChanged() {
    lastSafeArea = Screen::SafeArea();
    // A copy: a fitted canvas may come or go on the way.
    std::vector<Platform::Ref<SafeAreaManager>> all = helpers;
    for (const auto& helper : all)
        if (SafeAreaManager* h = helper.Get()) h->ApplySafeArea();
}

void SafeAreaManager::ResolutionChanged() {
    lastResolution = ScreenSize();
    OnResolutionOrOrientationChanged.Raise(nullptr, Platform::EventArgs{});
}

void SafeAreaManager::ResetForTests() {
    helpers.clear();
    OnResolutionOrOrientationChanged.Clear();
    screenChangeVarsInitialized = false;
    lastOrientation = Platform::ScreenOrientation::LandscapeLeft;
    lastResolution = Vector2{0.0f, 0.0f};
    lastSafeArea = Platform::Rect(0, 0, 0, 0);
}

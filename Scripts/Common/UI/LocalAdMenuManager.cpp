/*
 * Runs the house ads on two separate tracks. OnFrame gathers frame time and swaps the banner,
 * while ShowMenu picks a new interstitial, holds back its close button and hides the banner. Both
 * tracks get an index from Draw and keep it in a static, which a tap handler later turns into an
 * address through AdAt. Because those statics can come from an earlier scene, AdAt checks the
 * index against the present Ads before it is used.
 */
#include "Scripts/Common/UI/LocalAdMenuManager.h"

#include <algorithm>

#include "Platform/Core/Random.h"
#include "Platform/Core/Time.h"
#include "Platform/Services/Application.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Image.h"
#include "Scripts/Common/Mobile/AdManager.h"

using Platform::Ref;
using Platform::SceneObject;
using Quorvane::MenuTypes;

PLATFORM_REGISTER_COMPONENT(LocalAdMenuManager) {
    type.Field("BannerRefresh", &LocalAdMenuManager::BannerRefresh);
    type.Field("Ads", &LocalAdMenuManager::Ads);
    type.Method("ShowMenu", &LocalAdMenuManager::ShowMenu);
    type.Method("ShowBanner", &LocalAdMenuManager::ShowBanner);
    type.Method("HideBanner", &LocalAdMenuManager::HideBanner);
    type.Method("DownloadTapped", &LocalAdMenuManager::DownloadTapped);
    type.Method("BannerTapped", &LocalAdMenuManager::BannerTapped);
    type.Method("InterstitialCloseTapped", &LocalAdMenuManager::InterstitialCloseTapped);
}

void LocalAdMenuManager::ResetForTests() {
    PBannerCounter = 0.0f;
    PBannerAdIndexes.clear();
    PInterstitialAdIndexes.clear();
    CurrentBannerIndex = -1;
    CurrentInterstitialIndex = -1;
    MyBannerBagLength = 0;
    MyInterstitialBagLength = 0;
    FirstShow = true;
}

void LocalAdMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::LocalAd);
    MenuManagerBase::OnCreate();
}

void LocalAdMenuManager::OnFirstFrame() {
    // A banner drawn in an earlier scene comes back without a draw.
    if (AdAt(CurrentBannerIndex))
        ShowBannerPicture();
    else
        RefreshBanner();
}

void LocalAdMenuManager::OnFrame() {
    PBannerCounter += Platform::Time::DeltaTime();
    // Subtracting the interval instead of zeroing keeps the overshoot: with 25 s, a counter of
    // 25.02 goes on from 0.02, so the changes do not drift.
    if (PBannerCounter > BannerRefresh) {
        RefreshBanner();
        PBannerCounter -= BannerRefresh;
    }
}

void LocalAdMenuManager::ShowMenu() {
    MenuManagerBase::ShowMenu();
    RefreshInterstitial();
    SceneObject& close = ChildAt("Interstitial/Btn_Close");
    // The button is a grandchild, which the base ShowMenu does not switch, so it could still be
    // showing from an earlier time.
    close.SetActive(false);
    // Not stopped by hiding: an earlier showing's reveal may come first.
    Ref<SceneObject> closeRef(close);
    Platform::Tweens::CreateSequence().AppendInterval(4.0f).SetTarget(*this).OnComplete([closeRef] {
        if (closeRef) closeRef->SetActive(true);
    });
    // Comes after the base ShowMenu, which switches on the direct children and would bring an
    // untagged Banner back.
    HideBanner();
}

void LocalAdMenuManager::ShowBanner() { ChildAt("Banner").SetActive(true); }

void LocalAdMenuManager::HideBanner() { ChildAt("Banner").SetActive(false); }

void LocalAdMenuManager::DownloadTapped() {
    PlayButtonTapSound();
    OpenAd(CurrentInterstitialIndex);
}

void LocalAdMenuManager::BannerTapped() {
    PlayButtonTapSound();
    OpenAd(CurrentBannerIndex);
}

void LocalAdMenuManager::InterstitialCloseTapped() {
    PlayButtonTapSound();
    Quorvane::AdManager::ResetAdCounter(1.0f, false);
    HideThroughMenu(MenuTypes::LocalAd);
}

int LocalAdMenuManager::Draw(std::vector<int>& bag, std::size_t& filledFor) const {
    if (Ads.empty()) return -1;
    if (filledFor != Ads.size()) {
        bag.clear();
        filledFor = Ads.size();
    }
    // With three ads the bag starts as 0, 1, 2; drawing 1 leaves 0 and 2, and the refill waits for
    // the draw after the bag has run out.
    if (bag.empty())
        for (std::size_t i = 0; i < Ads.size(); ++i) bag.push_back(static_cast<int>(i));
    const int drawn = bag[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(bag.size())))];
    std::erase(bag, drawn);
    return drawn;
}

void LocalAdMenuManager::RefreshBanner() {
    const int drawn = Draw(PBannerAdIndexes, MyBannerBagLength);
    if (drawn < 0) return;
    CurrentBannerIndex = drawn;
    ShowBannerPicture();
}

void LocalAdMenuManager::RefreshInterstitial() {
    const int drawn = Draw(PInterstitialAdIndexes, MyInterstitialBagLength);
    if (drawn < 0) return;
    CurrentInterstitialIndex = drawn;
    ChildComponentAt<Platform::Image>("Interstitial/Image")
        .SetSprite(Ads[static_cast<std::size_t>(drawn)].Interstitial);
}

// Needs a valid CurrentBannerIndex: the callers come here with one that AdAt has accepted or Draw
// has just returned.
void LocalAdMenuManager::ShowBannerPicture() const {
    ChildComponentAt<Platform::Image>("Banner").SetSprite(AdAt(CurrentBannerIndex)->Banner);
}

const LocalAdItem* LocalAdMenuManager::AdAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Ads.size()) return nullptr;
    // Points into Ads, so it holds only until the list changes.
    return &Ads[static_cast<std::size_t>(index)];
}

void LocalAdMenuManager::OpenAd(int index) const {
    if (const LocalAdItem* ad = AdAt(index)) Platform::Application::OpenURL(ad->AndroidURL);
}

#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Scripts/Common/UI/LocalAdItem.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// The game's own ads: a banner that changes every BannerRefresh seconds and a
// full-screen interstitial whose close button shows after 4 seconds. Both are
// drawn from shuffle bags, so every ad comes once before any comes again; the
// bags, the current ads and the banner timer belong to the process and
// outlive the scene. A tap on the banner or on the download button opens the
// ad's web address (http and https only).
class LocalAdMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(LocalAdMenuManager, MenuManagerBase)
public:
    using LocalAdItem = ::LocalAdItem;

    // Seconds between banner changes.
    float BannerRefresh = 25.0f;
    // Every scene that holds the screen gives it the same list.
    std::vector<LocalAdItem> Ads;

    // Frame time gathered toward the next banner change.
    static float BannerCounter() { return PBannerCounter; }
    static void SetBannerCounter(float value) { PBannerCounter = value; }
    // Indices of Ads not yet drawn in the current cycle.
    static const std::vector<int>& BannerAdIndexes() { return PBannerAdIndexes; }
    static const std::vector<int>& InterstitialAdIndexes() { return PInterstitialAdIndexes; }
    // Nothing reads it.
    static inline bool FirstShow = true;

    void OnCreate() override;
    // Draws the first banner, or shows the current one again in a later scene.
    void OnFirstFrame() override;
    // The banner timer, shown or hidden.
    void OnFrame() override;
    // The next interstitial, its close button 4 s later; the banner goes.
    void ShowMenu() override;

    void ShowBanner();
    void HideBanner();
    void DownloadTapped();
    void BannerTapped();
    void InterstitialCloseTapped();

    // Back to the start of the process: bags empty, nothing drawn, timer 0.
    static void ResetForTests();

private:
    // The next index from a shuffle bag; -1 when there are no ads. A bag
    // filled for another length of Ads (another scene's list) is filled afresh.
    int Draw(std::vector<int>& bag, std::size_t& filledFor) const;
    void RefreshBanner();
    void RefreshInterstitial();
    // The ad at an index of the current list, or none (nothing drawn yet, or another list).
    const LocalAdItem* AdAt(int index) const;
    void OpenAd(int index) const;
    void ShowBannerPicture() const;

    static inline float PBannerCounter = 0.0f;
    static inline std::vector<int> PBannerAdIndexes;
    static inline std::vector<int> PInterstitialAdIndexes;
    static inline int CurrentBannerIndex = -1;
    static inline int CurrentInterstitialIndex = -1;
    // The length of Ads each bag was filled for.
    static inline std::size_t MyBannerBagLength = 0;
    static inline std::size_t MyInterstitialBagLength = 0;
};

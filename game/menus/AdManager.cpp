// The advertising component mirrors the advertising service's operations and callbacks. The game's
// rewarded advertisements run through the engine's stand-in instead, so every one of these stays empty.

#include "game/menus/AdManager.h"

void AdManager::AdServiceInitialize() {}
void AdManager::RewardAdsShow() {}
void AdManager::addostupclose() {}
void AdManager::InterserstitalAdsShow() {}

void AdManager::onRewardedVideoLoaded(bool /*precache*/) {}
void AdManager::onRewardedVideoFailedToLoad() {}
void AdManager::onRewardedVideoShown() {}
void AdManager::onRewardedVideoFinished(double /*amount*/, std::string /*name*/) {}
void AdManager::onRewardedVideoClosed(bool /*finished*/) {}
void AdManager::onRewardedVideoExpired() {}
void AdManager::onRewardedVideoClicked() {}
void AdManager::onRewardedVideoShowFailed() {}

void AdManager::onInterstitialShowFailed() {}
void AdManager::onInterstitialLoaded(bool /*isprecache*/) {}
void AdManager::onInterstitialFailedToLoad() {}
void AdManager::onInterstitialShown() {}
void AdManager::onInterstitialClosed() {}
void AdManager::onInterstitialClicked() {}
void AdManager::onInterstitialExpired() {}

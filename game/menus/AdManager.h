#pragma once
// The advertising component: the consent fields, and the advertising service's operations and
// callbacks mirrored as they are. No advertisement is shown through it, so every operation is empty.

#include "game/core/EngineKinds.h"

class GameController;

class AdManager : public platform::Component {
  public:
    AdManager() = default;

    GameController* GSSC = nullptr;           // set in the scene; nothing reads it
    int AgreementInt = 0;                     // 1 once consent is given
    bool AgreementBool = false;               // the consent box is ticked
    platform::GameObject* AdDostup = nullptr; // set in the scene; nothing reads it

    void AdServiceInitialize();
    void RewardAdsShow();
    void addostupclose();
    void InterserstitalAdsShow();

    // Rewarded advertisement callbacks.
    void onRewardedVideoLoaded(bool precache);
    void onRewardedVideoFailedToLoad();
    void onRewardedVideoShown();
    void onRewardedVideoFinished(double amount, std::string name);
    void onRewardedVideoClosed(bool finished);
    void onRewardedVideoExpired();
    void onRewardedVideoClicked();
    void onRewardedVideoShowFailed();

    // Interstitial advertisement callbacks.
    void onInterstitialShowFailed();
    void onInterstitialLoaded(bool isprecache);
    void onInterstitialFailedToLoad();
    void onInterstitialShown();
    void onInterstitialClosed();
    void onInterstitialClicked();
    void onInterstitialExpired();
};

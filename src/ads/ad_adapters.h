#pragma once
// The three adapters between the ad orchestration and the ad SDKs. Each starts its SDK, keeps
// adverts loaded, tracks what is ready, shows what it is asked to and calls the pending payout
// callback once when a rewarded video has been earned. They hold no policy.
#include <functional>
#include <string>

namespace zelk {

using OnSuccessfullRewardedAd = std::function<void()>;

class DirectAdsHandler {
 public:
  static DirectAdsHandler& Instance();
  static void reset();

  void Initialize(const std::string& gameID);
  void LoadAd();
  void LoadRewardedAd();
  void LoadBanner();
  void ShowAd();
  void ShowRewardedAd(OnSuccessfullRewardedAd callback);
  void ShowBannerAd();
  void HideBannerAd();
  bool IsAdLoaded() const { return isAdLoaded; }
  bool IsRewardedAdLoaded() const { return isRewardedAdLoaded; }
  bool IsBannerAdLoaded() const { return isBannerAdLoaded; }

  bool isAdLoaded = false;
  bool isRewardedAdLoaded = false;
  bool isBannerAdLoaded = false;
  bool _testMode = false;
  std::string _gameId;
  std::string _androidAdUnitId = "Interstitial_Android", _iOsAdUnitId = "Interstitial_iOS", _adUnitId;
  std::string _androidAdUnitIdRewarded = "Rewarded_Android", _iOSAdUnitIdRewarded = "Rewarded_iOS", _adUnitIdRewarded;
  std::string _androidAdUnitIdBanner = "Banner_Android", _iOSAdUnitIdBanner = "Banner_iOS", _adUnitIdBanner;
  OnSuccessfullRewardedAd rewardAdCallBack;
};

class MediationAdHandler {
 public:
  static constexpr const char* RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
  static MediationAdHandler& Instance();
  static void reset();

  void Initialize(const std::string& sdkKey, const std::string& bannerId, const std::string& interId,
                  const std::string& rewardedId);
  void ShowBanner();
  void HideBanner();
  bool IsInterstitialReady() const;
  void ShowInterstitial();
  void LoadInterstitial();
  bool IsRewardedAdReady() const;
  void ShowRewardedAd(OnSuccessfullRewardedAd callback);
  void ShowRewardedInterstitialAd(OnSuccessfullRewardedAd callback);
  void ShowMediationDebugger();

  bool isBannerAdLoaded = false;
  bool bannerWanted = false;  // the orchestration asked for this banner and has not hidden it
  std::string BannerAdUnitId, InterstitialAdUnitId, RewardedAdUnitId;
  OnSuccessfullRewardedAd rewardAdCallBack;

 private:
  void setUp();
};

class VideoAdHandler {
 public:
  static void Initialize();
  static void LoadVideoAd();
  static void LoadBannerAd();
  static void LoadVideoAdIncentivized();
  static bool HasCachedVideoAd();
  static bool HasCachedBannerAd();
  static bool HasCachedVideoAdIncentivized();
  static void ShowVideoAd();
  static void ShowVideoAdIncentivized(OnSuccessfullRewardedAd callback);
  static void ShowBannerAd();
  static void HideBannerAd();
  static void ShowVideoAdCustomized() {}
  static void reset();

  static inline OnSuccessfullRewardedAd rewardAdCallBack;
};

}  // namespace zelk

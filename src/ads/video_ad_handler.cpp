/*
 * Runs the interstitial, rewarded and banner adverts of the video advert SDK through static
 * functions. Initialize starts the SDK and installs its event callbacks, and the initialized event
 * then requests all three kinds. The HasCached functions ask whether an advert can be played, and
 * the Show functions play it without asking again. The state shared between calls and events is
 * the reward callback, which a reward pays and the end of the show drops.
 */
#include "ads/ad_adapters.h"
#include "economy/zelk_settings.h"
#include "platform/core/log.h"
#include "platform/sdk/video_ads_sdk.h"

namespace zelk {

namespace {
VideoAdsSdk& sdk() { return VideoAdsSdk::instance(); }
// These helpers read the settings at each use and pass a reference on, so the getters must return
// stored strings, not temporaries.
const std::string& interstitial() { return ZELKSettings::getVIDEO_ADS_PLACEMENT_ID_ANDROID(); }
const std::string& rewarded() { return ZELKSettings::getVIDEO_ADS_REWARDED_PLACEMENT_ID_ANDROID(); }
const std::string& banner() { return ZELKSettings::getVIDEO_ADS_BANNER_PLACEMENT_ID_ANDROID(); }
// The iOS id is only logged; loading and playing use the Android ids.
void logPlacements(const std::string& android, const std::string& ios) {
  logInfo("Testing Cached Ad With Placement Reference Android ID: ", android);
  logInfo("Testing Cached Ad With Placement Reference iOS ID: ", ios);
}
}  // namespace

// Drops a waiting callback, so a reward event arriving after the reset pays nothing.
void VideoAdHandler::reset() { rewardAdCallBack = nullptr; }

void VideoAdHandler::Initialize() {
  logInfo("Video ads app ids: Android ", ZELKSettings::getVIDEO_ADS_APP_ID_ANDROID(), " iOS ",
          ZELKSettings::getVIDEO_ADS_APP_ID_IOS());
  sdk().Init(ZELKSettings::getVIDEO_ADS_APP_ID_ANDROID());
  auto& e = sdk().events();
  e.adStart = [](const std::string& p) { logInfo("Ad ", p, " is starting!  Pause your game  animation or sound here."); };
  e.playableChanged = [](const std::string& p, bool flag) {
    logInfo("Ad's playable state has been changed! placementID ", p, ". Now: ", flag ? "True" : "False");
  };
  e.initialized = [] {
    logInfo("SDK initialized");
    // Loads need a started SDK; the first ones go out once it is.
    LoadVideoAd();
    LoadBannerAd();
    LoadVideoAdIncentivized();
  };
  e.click = [](const std::string& p) { logInfo("onClick - Log: ", p); };
  // Only the rewarded placement pays, once per show.
  e.rewarded = [](const std::string& p) {
    if (p == rewarded()) {
      // Emptied before the call, so a callback that sets a new one does not have it wiped on
      // return.
      auto pay = std::move(rewardAdCallBack);
      rewardAdCallBack = nullptr;
      if (pay) pay();
    }
    logInfo("onAdRewardedEvent - Log: ", p);
  };
  e.adEnd = [](const std::string& p) {
    // The end of another placement's advert leaves the callback alone. For the rewarded one, the
    // reward has to arrive before this event to be paid.
    if (p == rewarded()) rewardAdCallBack = nullptr;
    logInfo("onAdEnd - Log: ", p);
  };
}

void VideoAdHandler::LoadVideoAd() {
  logPlacements(interstitial(), ZELKSettings::getVIDEO_ADS_PLACEMENT_ID_IOS());
  sdk().LoadAd(interstitial());
}
void VideoAdHandler::LoadBannerAd() { sdk().LoadBanner(banner()); }
void VideoAdHandler::LoadVideoAdIncentivized() { sdk().LoadAd(rewarded()); }

bool VideoAdHandler::HasCachedVideoAd() {
  logPlacements(interstitial(), ZELKSettings::getVIDEO_ADS_PLACEMENT_ID_IOS());
  return sdk().IsAdPlayable(interstitial());
}
bool VideoAdHandler::HasCachedBannerAd() {
  logPlacements(banner(), ZELKSettings::getVIDEO_ADS_BANNER_PLACEMENT_ID_IOS());
  // The banner is queried, shown and closed without a placement id; only loading names one.
  return sdk().IsBannerPlayable();
}
bool VideoAdHandler::HasCachedVideoAdIncentivized() {
  logPlacements(interstitial(), ZELKSettings::getVIDEO_ADS_PLACEMENT_ID_IOS());
  return sdk().IsAdPlayable(rewarded());
}

void VideoAdHandler::ShowVideoAd() { sdk().PlayAd(interstitial(), false); }
void VideoAdHandler::ShowVideoAdIncentivized(OnSuccessfullRewardedAd callback) {
  sdk().PlayAd(rewarded(), true);
  rewardAdCallBack = std::move(callback);
}
void VideoAdHandler::ShowBannerAd() { sdk().ShowBanner(); }
void VideoAdHandler::HideBannerAd() { sdk().CloseBanner(); }

}  // namespace zelk

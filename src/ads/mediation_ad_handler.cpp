/*
 * Runs the interstitial, rewarded, rewarded interstitial and banner adverts of the mediation SDK
 * through a single handler object. Initialize stores unit ids and starts the SDK; once that
 * reports back, setUp installs the event callbacks and requests the first adverts. From then on
 * the full-screen channels restock themselves, because a failed load, a failed display or a
 * dismissal asks for the next advert. The callbacks reach the shared state, which is the waiting
 * reward callback and the two banner flags, through Instance().
 */
#include <memory>

#include "ads/ad_adapters.h"
#include "ads/ad_initializer.h"
#include "platform/core/log.h"
#include "platform/sdk/mediation_sdk.h"

namespace zelk {

namespace {
// The static lives in a function, so it is built on first use. It holds a pointer rather than the
// handler itself, which lets reset() discard the handler and Instance() build a new one.
std::unique_ptr<MediationAdHandler>& slot() {
  static std::unique_ptr<MediationAdHandler> s;
  return s;
}
MediationSdk& sdk() { return MediationSdk::instance(); }
}  // namespace

MediationAdHandler& MediationAdHandler::Instance() {
  if (!slot()) slot() = std::make_unique<MediationAdHandler>();
  return *slot();
}
// The SDK callbacks capture nothing and look the handler up through Instance(), so none of them
// keeps a pointer to the one destroyed here.
void MediationAdHandler::reset() { slot().reset(); }

void MediationAdHandler::Initialize(const std::string& sdkKey, const std::string& bannerId, const std::string& interId,
                                    const std::string& rewardedId) {
  // The ids are stored before the SDK is started because setUp(), run from the completion
  // callback, reads them for its first loads.
  BannerAdUnitId = bannerId;
  InterstitialAdUnitId = interId;
  RewardedAdUnitId = rewardedId;
  logInfo("Mediation units: banner ", bannerId, " interstitial ", interId, " rewarded ", rewardedId);
  sdk().SetSdkKey(sdkKey);
  sdk().InitializeSdk([] {
    logInfo("Mediation SDK initialised");
    Instance().setUp();
  });
}

void MediationAdHandler::setUp() {
  using C = MediationSdk::Channel;
  // In each block the callbacks go in before the first Load, so that a result arriving at once
  // already finds its handler. The unit id handed to a callback goes back to Load, so the unit
  // that reported is the one refilled.
  auto& inter = sdk().events(C::Interstitial);
  inter.loaded = [](const std::string&) { logInfo("Interstitial loaded"); };
  inter.loadFailed = [](const std::string& u, int) { sdk().Load(C::Interstitial, u); };
  inter.displayFailed = [](const std::string& u, int code) {
    logInfo("Interstitial failed to display with error code: ", code);
    sdk().Load(C::Interstitial, u);
  };
  inter.hidden = [](const std::string& u) {
    logInfo("Interstitial dismissed");
    sdk().Load(C::Interstitial, u);
  };
  sdk().Load(C::Interstitial, InterstitialAdUnitId);

  // Reward bookkeeping: the callback pays once when the reward arrives and is dropped when the
  // show ends without one, so a closed-early video never pays on a later notification.
  auto& rew = sdk().events(C::Rewarded);
  rew.loaded = [](const std::string&) { logInfo("Rewarded ad loaded"); };
  rew.loadFailed = [](const std::string& u, int code) {
    logInfo("Rewarded ad failed to load with error code: ", code);
    sdk().Load(C::Rewarded, u);
  };
  rew.displayFailed = [](const std::string& u, int code) {
    logInfo("Rewarded ad failed to display with error code: ", code);
    // This show is over before it began, so the callback stored by ShowRewardedAd() is released
    // just as on a dismissal.
    Instance().rewardAdCallBack = nullptr;
    sdk().Load(C::Rewarded, u);
  };
  rew.displayed = [](const std::string&) { logInfo("Rewarded ad displayed"); };
  rew.clicked = [](const std::string&) { logInfo("Rewarded ad clicked"); };
  rew.hidden = [](const std::string& u) {
    logInfo("Rewarded ad dismissed");
    Instance().rewardAdCallBack = nullptr;
    sdk().Load(C::Rewarded, u);
  };
  rew.rewardReceived = [](const std::string&) {
    logInfo("Rewarded ad received reward");
    // The callback is moved out and the member cleared before the call, so pay() may itself start
    // another rewarded show without its new callback being wiped. A second reward event for the
    // same show finds nothing to pay.
    auto pay = std::move(Instance().rewardAdCallBack);
    Instance().rewardAdCallBack = nullptr;
    if (pay) pay();
  };
  sdk().Load(C::Rewarded, RewardedAdUnitId);

  auto& ri = sdk().events(C::RewardedInterstitial);
  ri.loaded = [](const std::string&) { logInfo("Rewarded interstitial ad loaded"); };
  ri.loadFailed = [](const std::string& u, int) { sdk().Load(C::RewardedInterstitial, u); };
  ri.displayFailed = [](const std::string& u, int code) {
    logInfo("Rewarded interstitial ad failed to display with error code: ", code);
    sdk().Load(C::RewardedInterstitial, u);
  };
  ri.displayed = [](const std::string&) { logInfo("Rewarded interstitial ad displayed"); };
  ri.clicked = [](const std::string&) { logInfo("Rewarded interstitial ad clicked"); };
  ri.hidden = [](const std::string& u) {
    logInfo("Rewarded interstitial ad dismissed");
    sdk().Load(C::RewardedInterstitial, u);
  };
  ri.rewardReceived = [](const std::string&) { logInfo("Rewarded interstitial ad received reward"); };
  sdk().Load(C::RewardedInterstitial, RewardedInterstitialAdUnitId);

  isBannerAdLoaded = false;
  // The banner refreshes itself: a new advert keeps (or brings back) the wanted banner; a
  // refresh without one took it off the screen, so the banner chain looks for another network.
  sdk().bannerEvents().loaded = [](const std::string&) {
    logInfo("Banner ad loaded");
    MediationAdHandler& h = Instance();
    h.isBannerAdLoaded = true;
    // A load that finishes while the banner is not wanted only records that an advert is there.
    if (h.bannerWanted) sdk().ShowBanner(h.BannerAdUnitId);
  };
  sdk().bannerEvents().loadFailed = [](const std::string&, int code) {
    logInfo("Banner ad failed to load with error code: ", code);
    MediationAdHandler& h = Instance();
    h.isBannerAdLoaded = false;
    if (h.bannerWanted) {
      // Cleared before the chain runs. If the chain comes back to ShowBanner() here,
      // isBannerAdLoaded is already false, so bannerWanted stays false and another failed refresh
      // does not start the chain again.
      h.bannerWanted = false;
      logInfo("Mediation banner refresh found no advert; trying the banner chain again");
      AdInitializer::ShowBannerView();
    }
  };
  sdk().bannerEvents().clicked = [](const std::string&) { logInfo("Banner ad clicked"); };
  sdk().CreateBanner(BannerAdUnitId);
}

void MediationAdHandler::ShowBanner() {
  logInfo("Trying To Show Banner");
  // The banner counts as wanted only once an advert has loaded; this flag decides how later
  // refreshes are handled.
  bannerWanted = isBannerAdLoaded;
  sdk().ShowBanner(BannerAdUnitId);
}
void MediationAdHandler::HideBanner() {
  logInfo("Hide Banner");
  // Without this the next successful refresh would bring the hidden banner back, and a failed one
  // would start the banner chain.
  bannerWanted = false;
  sdk().HideBanner(BannerAdUnitId);
}

bool MediationAdHandler::IsInterstitialReady() const { return sdk().IsReady(MediationSdk::Interstitial, InterstitialAdUnitId); }

void MediationAdHandler::ShowInterstitial() {
  logInfo("Trying To Show Inter");
  if (!IsInterstitialReady()) {
    logInfo("Inter Add Not Ready");
    return;
  }
  logInfo("Inter Add Ready");
  sdk().Show(MediationSdk::Interstitial, InterstitialAdUnitId);
}

void MediationAdHandler::LoadInterstitial() { sdk().Load(MediationSdk::Interstitial, InterstitialAdUnitId); }

bool MediationAdHandler::IsRewardedAdReady() const { return sdk().IsReady(MediationSdk::Rewarded, RewardedAdUnitId); }

void MediationAdHandler::ShowRewardedAd(OnSuccessfullRewardedAd callback) {
  logInfo("Trying To Show Rewarded Add");
  if (!IsRewardedAdReady()) {
    logInfo("Rewarded Add Not Ready");
    return;
  }
  // Stored after the readiness test, so a refused request leaves its callback unstored, and before
  // Show(), so events raised during that call already find it.
  rewardAdCallBack = std::move(callback);
  logInfo("Rewarded Add Ready");
  sdk().Show(MediationSdk::Rewarded, RewardedAdUnitId);
}

void MediationAdHandler::ShowRewardedInterstitialAd(OnSuccessfullRewardedAd) {
  logInfo("Trying To Show Rewarded Inter");
  if (!sdk().IsReady(MediationSdk::RewardedInterstitial, RewardedInterstitialAdUnitId)) {
    logInfo("Rewarded Inter Add Not Ready");
    return;
  }
  logInfo("Rewarded Inter Add Ready");
  sdk().Show(MediationSdk::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

void MediationAdHandler::ShowMediationDebugger() { sdk().ShowMediationDebugger(); }

}  // namespace zelk

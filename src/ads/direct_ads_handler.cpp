/*
 * Connects the advert code to DirectAdsSdk through one shared handler. Initialize() fills in the
 * unit ids and starts the SDK, whose completion callback then loads the interstitial, the rewarded
 * video and the banner. Load results are kept as flags on the handler, and a show that plays to
 * its end requests the next load and, for a rewarded video, pays out the stored callback. The SDK
 * listeners hold no pointer to the handler but look it up through Instance() when they run.
 */
#include <memory>

#include "ads/ad_adapters.h"
#include "platform/core/log.h"
#include "platform/sdk/direct_ads_sdk.h"

namespace zelk {

namespace {
std::unique_ptr<DirectAdsHandler>& slot() {
  static std::unique_ptr<DirectAdsHandler> s;
  return s;
}
}  // namespace

DirectAdsHandler& DirectAdsHandler::Instance() {
  if (!slot()) slot() = std::make_unique<DirectAdsHandler>();
  return *slot();
}
// An SDK callback that arrives after this gets a new handler from Instance() instead of reaching
// into the destroyed one.
void DirectAdsHandler::reset() { slot().reset(); }

void DirectAdsHandler::Initialize(const std::string& gameID) {
  logInfo("Direct ads game id ", gameID, " test mode ", _testMode ? "True" : "False");
  _gameId = gameID;
  // The ids are set before the SDK is started, because the loads in its completion callback use
  // them.
  _adUnitId = _androidAdUnitId;
  _adUnitIdRewarded = _androidAdUnitIdRewarded;
  _adUnitIdBanner = _androidAdUnitIdBanner;
  DirectAdsSdk::instance().Initialize(_gameId, _testMode, {[] {
    logInfo("Direct ads initialisation complete");
    Instance().LoadAd();
    Instance().LoadRewardedAd();
    Instance().LoadBanner();
  }, [](const std::string& kind, const std::string& message) {
    logInfo("Direct ads initialisation failed: ", kind, " - ", message);
  }});
}

namespace {
// One listener serves both the interstitial and the rewarded video; the unit id passed by the SDK
// tells which flag to change.
DirectAdsSdk::LoadListener loadListener() {
  return {[](const std::string& unit) {
            DirectAdsHandler& h = DirectAdsHandler::Instance();
            if (unit == h._adUnitIdRewarded) {
              h.isRewardedAdLoaded = true;
              logInfo("Rewarded ad Loaded");
            }
            if (unit == h._adUnitId) {
              h.isAdLoaded = true;
              logInfo("Ad Loaded");
            }
          },
          [](const std::string& unit, const std::string& kind, const std::string& message) {
            DirectAdsHandler& h = DirectAdsHandler::Instance();
            logInfo("Error loading Ad Unit: ", unit, " - ", kind, " - ", message);
            if (unit == h._adUnitIdRewarded) {
              h.isRewardedAdLoaded = false;
              logInfo("Try To Reload Rewarded Ad");
            }
            if (unit == h._adUnitId) {
              h.isAdLoaded = false;
              logInfo("Try To Reload Ad");
            }
          }};
}
}  // namespace

void DirectAdsHandler::LoadAd() {
  logInfo("Loading Ad: ", _adUnitId);
  DirectAdsSdk::instance().Load(_adUnitId, loadListener());
}

void DirectAdsHandler::LoadRewardedAd() {
  // Cleared before the request, so the flag stays false until the listener reports this load and
  // cannot undo a report that comes at once.
  isRewardedAdLoaded = false;
  logInfo("Loading Ad: ", _adUnitId);
  DirectAdsSdk::instance().Load(_adUnitIdRewarded, loadListener());
}

void DirectAdsHandler::LoadBanner() {
  isBannerAdLoaded = false;
  // Set before the load, so the position is known by the time the banner is requested.
  DirectAdsSdk::instance().SetBannerPosition(DirectAdsSdk::BannerPosition::TOP_CENTER);
  DirectAdsSdk::instance().BannerLoad(_adUnitIdBanner, [] {
    logInfo("Banner loaded");
    Instance().isBannerAdLoaded = true;
  }, [](const std::string& message) {
    logInfo("Banner Error: ", message);
    Instance().isBannerAdLoaded = false;
  });
}

namespace {
DirectAdsSdk::ShowListener showListener() {
  DirectAdsSdk::ShowListener l;
  l.failure = [](const std::string& unit, const std::string& kind, const std::string& message) {
    logInfo("Error showing Ad Unit ", unit, ": ", kind, " - ", message);
    DirectAdsHandler& h = DirectAdsHandler::Instance();
    // A rewarded video that never played ends its show: nothing is owed for it, and the flag no
    // longer claims a video the SDK cannot show (the next press loads one).
    if (unit == h._adUnitIdRewarded) {
      h.rewardAdCallBack = nullptr;
      h.isRewardedAdLoaded = false;
    }
  };
  l.complete = [](const std::string& unit, DirectAdsSdk::CompletionState state) {
    DirectAdsHandler& h = DirectAdsHandler::Instance();
    // Anything other than COMPLETED leaves here, so neither the payout nor the reload below is
    // reached.
    if (state != DirectAdsSdk::CompletionState::COMPLETED) {
      // Skipped or closed early: no payout, and the callback does not wait for a later show.
      if (unit == h._adUnitIdRewarded) h.rewardAdCallBack = nullptr;
      return;
    }
    if (unit == h._adUnitIdRewarded) {
      logInfo("Direct ads rewarded video completed");
      DirectAdsSdk::instance().Load(h._adUnitIdRewarded, loadListener());
      // The callback is moved out and the member cleared before the call, because the callback may
      // itself start another rewarded show; clearing afterwards would wipe the one just stored.
      // The explicit null is needed since a moved-from object need not be empty.
      auto pay = std::move(h.rewardAdCallBack);
      h.rewardAdCallBack = nullptr;
      if (pay) pay();
    } else if (unit == h._adUnitId) {
      logInfo("Direct ads interstitial completed");
      DirectAdsSdk::instance().Load(h._adUnitId, loadListener());
    }
  };
  return l;
}
}  // namespace

void DirectAdsHandler::ShowAd() {
  logInfo("Showing Ad: ", _adUnitId);
  DirectAdsSdk::instance().Show(_adUnitId, false, showListener());
}

void DirectAdsHandler::ShowRewardedAd(OnSuccessfullRewardedAd callback) {
  // Stored before the show starts, since the listener takes it from the member. A second call
  // replaces a callback that is still waiting.
  rewardAdCallBack = std::move(callback);
  DirectAdsSdk::instance().Show(_adUnitIdRewarded, true, showListener());
}

void DirectAdsHandler::ShowBannerAd() { DirectAdsSdk::instance().BannerShow(_adUnitIdBanner); }
// Neither showing nor hiding touches isBannerAdLoaded, which follows the loading alone.
void DirectAdsHandler::HideBannerAd() { DirectAdsSdk::instance().BannerHide(); }

}  // namespace zelk

// The menus' link buttons and the rewarded videos. Addresses come from the brand taken at
// start-up and are opened through the platform services, which refuse anything but web and
// store addresses.
#include <climits>

#include "ads/ad_adapters.h"
#include "ads/ad_initializer.h"
#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/sdk/promo_sdk.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
void openAddress(const char* what, const std::string& url) {
  if (url.empty()) {
    logWarning(what, ": no address configured");
    return;
  }
  Engine* e = Engine::current();
  PlatformServices* s = e ? e->service<PlatformServices>() : nullptr;
  if (!s) {
    logWarning(what, ": cannot open ", url, " without platform services");
    return;
  }
  s->openUrl(url);
}
// The brand taken at start-up; before any start-up (a scene without the main menu), the asset's.
const ApplicationBrand& brand() {
  return AdInitializer::SelectedBrand.BrandName.empty() ? ZELKSettings::getBrand() : AdInitializer::SelectedBrand;
}
}  // namespace

// ----- Rewarded video -----

void AdInitializer::AdRewardGetCoins() {
  int coins = prefs().getInt("TotalCoins");
  int paid = coins > INT_MAX - kRewardCoins ? INT_MAX : coins + kRewardCoins;
  // Stored (durably) before it is reported: a kill right after the line keeps the coins.
  prefs().setInt("TotalCoins", paid);
  logInfo("Rewarded video paid ", kRewardCoins, " coins, TotalCoins ", paid);
}

bool AdInitializer::CanShowDirectAdsIncentivized() { return DirectAdsHandler::Instance().isRewardedAdLoaded; }
bool AdInitializer::CanShowMediationAdIncentivized() { return MediationAdHandler::Instance().IsRewardedAdReady(); }
bool AdInitializer::CanShowVideoAdIncentivized() { return VideoAdHandler::HasCachedVideoAdIncentivized(); }

void AdInitializer::ShowDirectAdsIncentivizedGetCoins() {
  logInfo("Trying To Show Rewarded Video DirectAds");
  if (!CanShowDirectAdsIncentivized()) {
    // Nothing reloads a rewarded video that failed to load; without this the button would stay
    // dead for the rest of the run.
    DirectAdsHandler::Instance().LoadRewardedAd();
    return;
  }
  logInfo("Showing Rewarded Video DirectAds");
  DirectAdsHandler::Instance().ShowRewardedAd(&AdInitializer::AdRewardGetCoins);
}

void AdInitializer::ShowMediationAdIncentivizedGetCoins() {
  logInfo("Trying To Show Rewarded Video Mediation");
  if (!CanShowMediationAdIncentivized()) return;
  logInfo("Showing Rewarded Video Mediation");
  MediationAdHandler::Instance().ShowRewardedAd(&AdInitializer::AdRewardGetCoins);
}

void AdInitializer::ShowVideoAdIncentivizedGetCoins() {
  logInfo("Trying To Show Rewarded Video VideoAds");
  if (!CanShowVideoAdIncentivized()) {
    VideoAdHandler::LoadVideoAdIncentivized();
    return;
  }
  logInfo("Showing Rewarded Video VideoAds");
  VideoAdHandler::ShowVideoAdIncentivized(&AdInitializer::AdRewardGetCoins);
}

// ----- Links -----

void AdInitializer::MoreAppsButtonPress() { openAddress("More apps", brand().MoreAppURL_Android); }
void AdInitializer::ShowPromoMoreApps() {
  logInfo("Show Promo More Apps");
  PromoSdk::instance().ShowMoreApps(PromoSdk::kDefaultLocation);
}
void AdInitializer::FBButtonClick() { openAddress("Facebook", brand().FB_URL); }
void AdInitializer::TwitterButtonClick() { openAddress("Twitter", brand().Twitter_URL); }
void AdInitializer::GPlusButtonClick() { openAddress("Google+", brand().GPlus_URL); }
void AdInitializer::InstagramButtonClick() {
  logInfo("Opening Instagram ", brand().Instagram_URL);
  openAddress("Instagram", brand().Instagram_URL);
}
void AdInitializer::YoutubeButtonClick() {
  logInfo("Opening Youtube ", brand().Youtube_URL);
  openAddress("Youtube", brand().Youtube_URL);
}

void AdInitializer::PrivacyPolicyButtonPress() {
  logInfo("Opening URL ", PrivacyDialogueURL);
  openAddress("Privacy policy", PrivacyDialogueURL);
}

void AdInitializer::RateUsButtonPress() {
  openAddress("Rate us", "market://details?id=" + ZELKSettings::getANDROID_PACKAGE());
}

}  // namespace zelk

// The menus' link buttons and rewarded video. Addresses come from the brand of the settings
// asset and are opened through the platform services, which refuse anything but web and store
// addresses. There are no ad networks in this build: a rewarded video is requested in the log
// only, and pays nothing.
#include "ads/ad_initializer.h"
#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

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

void AdInitializer::ShowDirectAdsIncentivizedGetCoins() { logInfo("Trying To Show Rewarded Video DirectAds"); }

void AdInitializer::MoreAppsButtonPress() { openAddress("More apps", brand().MoreAppURL_Android); }
void AdInitializer::ShowPromoMoreApps() { logInfo("Show Promo More Apps"); }
void AdInitializer::FBButtonClick() { openAddress("Facebook", brand().FB_URL); }
void AdInitializer::TwitterButtonClick() { openAddress("Twitter", brand().Twitter_URL); }
void AdInitializer::GPlusButtonClick() { openAddress("Google+", brand().GPlus_URL); }

void AdInitializer::PrivacyPolicyButtonPress() {
  logInfo("Opening URL ", PrivacyDialogueURL);
  openAddress("Privacy policy", PrivacyDialogueURL);
}

void AdInitializer::RateUsButtonPress() {
  openAddress("Rate us", "market://details?id=" + ZELKSettings::getANDROID_PACKAGE());
}

}  // namespace zelk

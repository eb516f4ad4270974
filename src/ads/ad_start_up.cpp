// The start-up half of AdInitializer that needs no network: frame rate and level count from the
// gameplay settings, then the orchestration counts as initialised.
#include "ads/ad_initializer.h"
#include "economy/zelk_gameplay_settings.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk {

void AdInitializer::ResetRunState() {
  initialized = false;
  intance.reset();
  SelectedBrand = {};
  StartUpSecondsForTests = 0;
}

void AdInitializer::awake() {
  logInfo("****************** Advertisement Start ******************");
  intance = Ref<AdInitializer>(this);
  if (initialized) return;
  // A second component created while the first one's start-up runs must not start another.
  for (AdInitializer* other : engine().findObjectsOfType<AdInitializer>(true))
    if (other != this && other->isInvoking("FinishStartUp")) return;
  SelectedBrand = ZELKSettings::getBrand();
  InitializeSettings();
  if (StartUpSecondsForTests > 0) {
    invoke("FinishStartUp", StartUpSecondsForTests);
    return;
  }
  FinishStartUp();
}

void AdInitializer::InitializeSettings() {
  logInfo("Initializing Frame Rate");
  GameTime& time = engine().time();
  time.setVSyncCount(int(ZELKGameplaySettings::getvSyncType()));
  time.setTargetFrameRate(ZELKGameplaySettings::getTargetFrameRate());
  prefs().setInt("TotalLevels", ZELKGameplaySettings::getTotalNoOfLevels());
}

void AdInitializer::FinishStartUp() {
  initialized = true;
  logInfo("Ads Are Initialized ", initialized ? "True" : "False");
}

}  // namespace zelk

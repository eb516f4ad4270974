#include "ads/banner_display_manager.h"

#include <cmath>

#include "ads/ad_initializer.h"

namespace zelk {

void BannerDisplayManager::start() {
  // A period that is not a positive finite number would refresh every frame or never.
  float period = std::isfinite(RefreshRate) && RefreshRate > 0 ? RefreshRate : 5.0f;
  invokeRepeating("RefreshBannerDisplay", period, period);
}

void BannerDisplayManager::RefreshBannerDisplay() {
  if (Display == BannerDisplay::Show) AdInitializer::ShowBannerView();
  else AdInitializer::HideBannerView();
}

void BannerDisplayManager::bind(TypeBuilder<BannerDisplayManager>& b) {
  b.field("Display", &BannerDisplayManager::Display, BannerDisplay::Show)
      .field("RefreshRate", &BannerDisplayManager::RefreshRate, 5.0f)
      .method("RefreshBannerDisplay", &BannerDisplayManager::RefreshBannerDisplay);
}

}  // namespace zelk

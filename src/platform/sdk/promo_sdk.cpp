/*
 * Keeps interstitials and more-apps pages per location on one simulated network, told apart by a
 * prefix on the unit name. Caching asks for an advert without reporting the result, so callers
 * find out by asking whether one is ready.
 */
#include "platform/sdk/promo_sdk.h"

#include <memory>

#include "platform/core/log.h"

namespace zelk {

namespace {
std::unique_ptr<PromoSdk>& slot() {
  static std::unique_ptr<PromoSdk> s;
  return s;
}
}  // namespace

PromoSdk& PromoSdk::instance() {
  if (!slot()) slot() = std::make_unique<PromoSdk>();
  return *slot();
}
void PromoSdk::reset() { slot().reset(); }
bool PromoSdk::exists() { return slot() != nullptr; }

// A placeholder signature is turned into an empty id, which the network rejects like a placeholder
// app id, so one check covers both credentials.
void PromoSdk::Start(const std::string& appId, const std::string& appSignature) {
  signature_ = appSignature;
  // Both must be configured; the check result is reported without either value.
  std::string id = isPlaceholderId(appSignature) ? std::string() : appId;
  network_.initialize(id, [](bool ok, const std::string& error) {
    if (!ok) logWarning("Promotion SDK start failed: ", error);
  });
}

void PromoSdk::CacheInterstitial(const std::string& location) { network_.load("interstitial:" + location, nullptr); }
void PromoSdk::CacheMoreApps(const std::string& location) { network_.load("moreapps:" + location, nullptr); }

void PromoSdk::ShowInterstitial(const std::string& location) {
  ShowListener s;
  // The dismissal handler is read when the advert closes, however it ended, so it may be set after
  // the show call.
  s.ended = [this, location](AdvertEnd) { if (didDismissInterstitial) didDismissInterstitial(location); };
  network_.show("interstitial:" + location, "Interstitial", false, std::move(s));
}

void PromoSdk::ShowMoreApps(const std::string& location) {
  network_.show("moreapps:" + location, "More apps", false, {});
}

}  // namespace zelk

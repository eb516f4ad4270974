/*
 * Offers three advert channels and a banner on top of one simulated network, and passes each
 * result to the handlers registered for its channel. Handlers are looked up when a result arrives,
 * not when the request is made, so they can be set or replaced in between. The banner keeps itself
 * going: each refresh result schedules the next refresh.
 */
#include "platform/sdk/mediation_sdk.h"

#include <memory>

#include "platform/core/log.h"

namespace zelk {

namespace {
constexpr int kErrorNoFill = 204;
constexpr int kErrorNotReady = -24;
std::unique_ptr<MediationSdk>& slot() {
  static std::unique_ptr<MediationSdk> s;
  return s;
}
}  // namespace

MediationSdk& MediationSdk::instance() {
  if (!slot()) slot() = std::make_unique<MediationSdk>();
  return *slot();
}
void MediationSdk::reset() { slot().reset(); }

void MediationSdk::InitializeSdk(std::function<void()> initialized) {
  network_.initialize(key_, [initialized = std::move(initialized)](bool ok, const std::string&) {
    if (ok && initialized) initialized();
  });
}

void MediationSdk::Load(Channel c, const std::string& unit) {
  // An unconfigured unit is asked for as it is, so that it fails as unknown.
  network_.load(isPlaceholderId(unit) ? unit : key(c, unit), [this, c, unit](bool ok, const std::string&) {
    ChannelEvents& e = events_[c];
    if (ok && e.loaded) e.loaded(unit);
    if (!ok && e.loadFailed) e.loadFailed(unit, kErrorNoFill);
  });
}

bool MediationSdk::IsReady(Channel c, const std::string& unit) const { return network_.isReady(key(c, unit)); }

void MediationSdk::Show(Channel c, const std::string& unit) {
  bool rewarded = c != Interstitial;
  zelk::ShowListener s;
  s.started = [this, c, unit] { if (auto& f = events_[c].displayed) f(unit); };
  s.failed = [this, c, unit](const std::string&) { if (auto& f = events_[c].displayFailed) f(unit, kErrorNotReady); };
  // The reward is reported before the advert is reported hidden, so a hidden handler can already
  // rely on it. A skipped or early closed video gives only the hidden call.
  s.ended = [this, c, unit, rewarded](AdvertEnd end) {
    if (rewarded && end == AdvertEnd::Completed)
      if (auto& f = events_[c].rewardReceived) f(unit);
    if (auto& f = events_[c].hidden) f(unit);
  };
  network_.show(key(c, unit), c == Interstitial ? "Interstitial" : c == Rewarded ? "Rewarded video" : "Rewarded interstitial",
                rewarded, std::move(s));
}

void MediationSdk::CreateBanner(const std::string& unit) {
  network_.loadBanner(unit, [this, unit](bool ok, const std::string&) {
    if (ok && bannerEvents_.loaded) bannerEvents_.loaded(unit);
    if (!ok && bannerEvents_.loadFailed) bannerEvents_.loadFailed(unit, kErrorNoFill);
    // A first load without fill still starts the cycle, so the banner can arrive later; a
    // placeholder unit would fail for good and is not retried.
    if (!isPlaceholderId(unit)) scheduleBannerRefresh(unit);
  });
}

// The banner loads a new advert every refresh interval while it is on the screen, and tries
// again after one when a refresh found none; each result is a banner notification.
void MediationSdk::scheduleBannerRefresh(const std::string& unit) {
  double every = network_.model().bannerRefreshSeconds;
  // An interval of 0 ends the cycle here.
  if (every <= 0) return;
  network_.postAfter(every, [this, unit] {
    // A banner that is loaded but hidden is left as it is and looked at again after another
    // interval, which saves draws and notifications for something not on screen.
    if (network_.bannerShown() || !network_.bannerLoaded()) {
      network_.refreshBanner([this, unit](bool ok, const std::string&) {
        if (ok && bannerEvents_.loaded) bannerEvents_.loaded(unit);
        if (!ok && bannerEvents_.loadFailed) bannerEvents_.loadFailed(unit, kErrorNoFill);
        scheduleBannerRefresh(unit);
      });
    } else {
      scheduleBannerRefresh(unit);
    }
  });
}

void MediationSdk::ShowBanner(const std::string&) { network_.showBanner(); }
void MediationSdk::HideBanner(const std::string&) { network_.hideBanner(); }

void MediationSdk::ShowMediationDebugger() {
  debuggerShown_ = true;
  logInfo("Mediation debugger: SDK ", network_.initialized() ? "initialised" : "not initialised");
}

}  // namespace zelk

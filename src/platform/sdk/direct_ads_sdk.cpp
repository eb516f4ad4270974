/*
 * Translates the listener structs of this SDK into the plain ok-or-error callbacks of the
 * simulated network, adding the unit name and an error kind to what comes back. The network keeps
 * the loaded adverts and the timing, so results of a start or a load arrive in a later delivery
 * and not from inside the call. The single instance is built on first use and destroyed by reset,
 * so a reference to it must not be kept across a reset.
 */
#include "platform/sdk/direct_ads_sdk.h"

#include <memory>

namespace zelk {

namespace {
std::unique_ptr<DirectAdsSdk>& slot() {
  static std::unique_ptr<DirectAdsSdk> s;
  return s;
}
}  // namespace

DirectAdsSdk& DirectAdsSdk::instance() {
  if (!slot()) slot() = std::make_unique<DirectAdsSdk>();
  return *slot();
}
void DirectAdsSdk::reset() { slot().reset(); }

void DirectAdsSdk::Initialize(const std::string& gameId, bool, InitListener l) {
  network_.initialize(gameId, [l = std::move(l)](bool ok, const std::string& error) {
    if (ok && l.complete) l.complete();
    if (!ok && l.failed) l.failed("INVALID_ARGUMENT", error);
  });
}

void DirectAdsSdk::Load(const std::string& unit, LoadListener l) {
  network_.load(unit, [unit, l = std::move(l)](bool ok, const std::string& error) {
    if (ok && l.loaded) l.loaded(unit);
    if (!ok && l.failed) l.failed(unit, "NO_FILL", error);
  });
}

void DirectAdsSdk::Show(const std::string& unit, bool rewarded, ShowListener l) {
  zelk::ShowListener s;
  s.started = [unit, start = l.start] { if (start) start(unit); };
  s.failed = [unit, failure = l.failure](const std::string& error) { if (failure) failure(unit, "NOT_READY", error); };
  // Completed becomes COMPLETED, Skipped becomes SKIPPED and an advert closed early becomes
  // UNKNOWN, so a caller that grants a reward has to test the state, not just that the call came.
  s.ended = [unit, complete = l.complete](AdvertEnd end) {
    if (!complete) return;
    complete(unit, end == AdvertEnd::Completed ? CompletionState::COMPLETED
                   : end == AdvertEnd::Skipped  ? CompletionState::SKIPPED
                                                : CompletionState::UNKNOWN);
  };
  network_.show(unit, rewarded ? "Rewarded video" : "Interstitial", rewarded, std::move(s));
}

void DirectAdsSdk::BannerLoad(const std::string& unit, std::function<void()> loaded, std::function<void(const std::string&)> error) {
  network_.loadBanner(unit, [loaded = std::move(loaded), error = std::move(error)](bool ok, const std::string& message) {
    if (ok && loaded) loaded();
    if (!ok && error) error(message);
  });
}

void DirectAdsSdk::BannerShow(const std::string&) { network_.showBanner(); }
void DirectAdsSdk::BannerHide() { network_.hideBanner(); }

}  // namespace zelk

/*
 * Turns the result callbacks of one simulated network into the event handlers of a single shared
 * SDK object. Handlers are looked up when a result arrives, not when the request is made, so one
 * set in between still gets it, and an empty one is skipped.
 */
#include "platform/sdk/video_ads_sdk.h"

#include <memory>

namespace zelk {

namespace {
std::unique_ptr<VideoAdsSdk>& slot() {
  static std::unique_ptr<VideoAdsSdk> s;
  return s;
}
}  // namespace

VideoAdsSdk& VideoAdsSdk::instance() {
  if (!slot()) slot() = std::make_unique<VideoAdsSdk>();
  return *slot();
}
// Destroys the object with its handlers; references from an earlier instance() must not be used
// afterwards.
void VideoAdsSdk::reset() { slot().reset(); }

void VideoAdsSdk::Init(const std::string& appId) {
  // A failed start raises no event.
  network_.initialize(appId, [this](bool ok, const std::string&) {
    if (ok && events_.initialized) events_.initialized();
  });
}

void VideoAdsSdk::LoadAd(const std::string& placement) {
  network_.load(placement, [this, placement](bool ok, const std::string&) {
    if (ok && events_.playableChanged) events_.playableChanged(placement, true);
  });
}

void VideoAdsSdk::PlayAd(const std::string& placement, bool rewarded) {
  ShowListener s;
  s.started = [this, placement] { if (events_.adStart) events_.adStart(placement); };
  // A failed show also raises adEnd, so a caller waiting for the end is released.
  s.failed = [this, placement](const std::string&) { if (events_.adEnd) events_.adEnd(placement); };
  s.ended = [this, placement, rewarded](AdvertEnd end) {
    // The reward comes before adEnd, and only for a completed advert.
    if (rewarded && end == AdvertEnd::Completed && events_.rewarded) events_.rewarded(placement);
    if (events_.adEnd) events_.adEnd(placement);
  };
  network_.show(placement, rewarded ? "Rewarded video" : "Interstitial", rewarded, std::move(s));
}

void VideoAdsSdk::LoadBanner(const std::string& placement) { network_.loadBanner(placement, nullptr); }

}  // namespace zelk

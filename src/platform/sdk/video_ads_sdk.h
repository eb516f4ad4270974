#pragma once
// The video ads SDK (simulated): start with an app id, load and play placements, a banner
// placement, and notifications for start, playable state, click, reward and end.
#include <functional>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace zelk {

class VideoAdsSdk {
 public:
  struct Events {
    std::function<void()> initialized;
    std::function<void(const std::string& placement)> adStart;
    std::function<void(const std::string& placement, bool playable)> playableChanged;
    std::function<void(const std::string& placement)> click;
    std::function<void(const std::string& placement)> rewarded;
    std::function<void(const std::string& placement)> adEnd;
  };

  static VideoAdsSdk& instance();
  static void reset();

  void Init(const std::string& appId);
  Events& events() { return events_; }
  void LoadAd(const std::string& placement);
  bool IsAdPlayable(const std::string& placement) const { return network_.isReady(placement); }
  // `rewarded` placements end with the reward notification when watched to the end.
  void PlayAd(const std::string& placement, bool rewarded);
  void LoadBanner(const std::string& placement);
  bool IsBannerPlayable() const { return network_.bannerLoaded(); }
  void ShowBanner() { network_.showBanner(); }
  void CloseBanner() { network_.hideBanner(); }
  SimulatedNetwork& network() { return network_; }

 private:
  SimulatedNetwork network_{"VideoAds"};
  Events events_;
};

}  // namespace zelk

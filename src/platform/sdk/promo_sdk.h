#pragma once
// The promotion ads SDK (simulated): cross-promotion interstitials and a more-apps page per
// location. Its app signature is a secret of the game's account: it is kept here only, never
// logged, stored or shown (an advert on screen names the network, not its credentials).
#include <functional>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace zelk {

class PromoSdk {
 public:
  static constexpr const char* kDefaultLocation = "Default";

  static PromoSdk& instance();
  static void reset();
  static bool exists();

  // Starts the SDK with the app's credentials; placeholders fail it (logged without them).
  void Start(const std::string& appId, const std::string& appSignature);
  bool hasSignature() const { return !signature_.empty(); }
  void CacheInterstitial(const std::string& location);
  bool HasInterstitial(const std::string& location) const { return network_.isReady("interstitial:" + location); }
  void ShowInterstitial(const std::string& location);
  void CacheMoreApps(const std::string& location);
  void ShowMoreApps(const std::string& location);
  std::function<void(const std::string& location)> didDismissInterstitial;
  std::function<void(const std::string& location)> didClickInterstitial;
  SimulatedNetwork& network() { return network_; }

 private:
  SimulatedNetwork network_{"PromoNetwork"};
  std::string signature_;
};

}  // namespace zelk

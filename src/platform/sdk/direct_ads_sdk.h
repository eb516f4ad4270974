#pragma once
// The direct ads SDK (simulated): start with a game id, load and show units with listeners,
// and a banner with its own load callbacks.
#include <functional>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace zelk {

class DirectAdsSdk {
 public:
  enum class CompletionState { COMPLETED, SKIPPED, UNKNOWN };
  enum class BannerPosition { TOP_CENTER, BOTTOM_CENTER };
  struct InitListener {
    std::function<void()> complete;
    std::function<void(const std::string& kind, const std::string& message)> failed;
  };
  struct LoadListener {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, const std::string& kind, const std::string& message)> failed;
  };
  struct ShowListener {
    std::function<void(const std::string& unit, const std::string& kind, const std::string& message)> failure;
    std::function<void(const std::string& unit)> start;
    std::function<void(const std::string& unit)> click;
    std::function<void(const std::string& unit, CompletionState)> complete;
  };

  static DirectAdsSdk& instance();
  static void reset();  // a new run

  void Initialize(const std::string& gameId, bool testMode, InitListener listener);
  void Load(const std::string& unit, LoadListener listener);
  // `rewarded` selects the rewarded-video presentation of the unit.
  void Show(const std::string& unit, bool rewarded, ShowListener listener);
  void SetBannerPosition(BannerPosition p) { bannerPosition_ = p; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  void BannerLoad(const std::string& unit, std::function<void()> loaded, std::function<void(const std::string&)> error);
  void BannerShow(const std::string& unit);
  void BannerHide();
  SimulatedNetwork& network() { return network_; }

 private:
  SimulatedNetwork network_{"DirectAds"};
  BannerPosition bannerPosition_ = BannerPosition::BOTTOM_CENTER;
};

}  // namespace zelk

/*
 * Declares a front for one simulated network in which every request names a channel and a unit.
 * The caller sets the key, registers handlers through the references that events and bannerEvents
 * return, starts the SDK and then loads before it shows. A load made before the start has
 * succeeded is answered as failed.
 */
#pragma once
// The mediation SDK (simulated): an SDK key, per-unit interstitials, rewarded videos and
// rewarded interstitials with notifications per channel, a self-refreshing banner and a
// debugging screen.
#include <functional>
#include <map>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace zelk {

class MediationSdk {
 public:
  // Handlers of one channel; an empty one is skipped, so a caller sets just those it needs.
  struct ChannelEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int code)> loadFailed;
    std::function<void(const std::string& unit)> displayed;
    std::function<void(const std::string& unit, int code)> displayFailed;
    std::function<void(const std::string& unit)> clicked;
    std::function<void(const std::string& unit)> hidden;
    std::function<void(const std::string& unit)> rewardReceived;  // rewarded channels only
  };
  struct BannerEvents {
    std::function<void(const std::string& unit)> loaded;
    std::function<void(const std::string& unit, int code)> loadFailed;
    std::function<void(const std::string& unit)> clicked;
  };
  // The values serve as keys of events_ and as the prefix made by key(), and Show treats
  // everything except Interstitial as rewarded, so a new channel needs a look at all three.
  enum Channel { Interstitial, Rewarded, RewardedInterstitial };

  static MediationSdk& instance();
  static void reset();

  // Used at the time of InitializeSdk, so it has to be set before that; an empty key fails the
  // start.
  void SetSdkKey(const std::string& key) { key_ = key; }
  void InitializeSdk(std::function<void()> initialized);  // notification only on success
  ChannelEvents& events(Channel c) { return events_[c]; }
  BannerEvents& bannerEvents() { return bannerEvents_; }
  void Load(Channel c, const std::string& unit);
  bool IsReady(Channel c, const std::string& unit) const;
  void Show(Channel c, const std::string& unit);
  void CreateBanner(const std::string& unit);  // top centre, black background; refreshes itself
  void ShowBanner(const std::string& unit);
  void HideBanner(const std::string& unit);
  void ShowMediationDebugger();
  bool debuggerShown() const { return debuggerShown_; }
  SimulatedNetwork& network() { return network_; }

 private:
  // Keeps the stock of the channels apart: unit "a" is "0:a" as an interstitial and "1:a" as a
  // rewarded video.
  std::string key(Channel c, const std::string& unit) const { return std::to_string(int(c)) + ":" + unit; }
  void scheduleBannerRefresh(const std::string& unit);
  std::string key_;
  SimulatedNetwork network_{"Mediation"};
  std::map<int, ChannelEvents> events_;
  BannerEvents bannerEvents_;
  bool debuggerShown_ = false;
};

}  // namespace zelk

#pragma once
// The common core of the simulated ad SDKs: a network with a fill model, ad units that are
// loaded, shown and banners, and a notification queue. Every result is delivered by the frame
// loop on the main thread in a later frame (after the frame's input), never inside the call that
// caused it, as real SDKs post their callbacks to the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/sdk/fill_model.h"

namespace zelk {

// How a shown full-screen advert ended.
enum class AdvertEnd { Completed, Skipped, ClosedEarly };
const char* advertEndName(AdvertEnd e);

// Delivers queued notifications when their real-time moment has come.
class SdkNotifications : public EngineModule {
 public:
  void post(double delaySeconds, std::function<void()> fn);
  void afterInput(Engine& e) override;
  size_t queued() const { return queue_.size(); }
  static SdkNotifications& of(Engine& e);  // installed on first use

 private:
  struct Item {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Item> queue_;
  uint64_t nextOrder_ = 0;
  double now_ = 0;
};

struct ShowListener {
  std::function<void()> started;
  std::function<void(const std::string& error)> failed;
  std::function<void(AdvertEnd)> ended;
};

class SimulatedNetwork {
 public:
  explicit SimulatedNetwork(std::string name);
  const std::string& name() const { return name_; }
  const FillModel& model() const { return model_; }

  // Result after the model's start time: failure for a placeholder id.
  void initialize(const std::string& id, std::function<void(bool ok, const std::string& error)> done);
  bool initialized() const { return initialized_; }

  // Result after the model's load time: filled with the fill rate, else "no fill". Loads before
  // a successful start fail with "not initialised".
  void load(const std::string& unit, std::function<void(bool ok, const std::string& error)> done);
  bool isReady(const std::string& unit) const;
  // Shows a loaded full-screen advert of `unit` ("Interstitial" or "Rewarded video" as `kind`):
  // the advert is used up, `started` comes next frame, then `ended` when it closes. A unit with
  // nothing loaded, or a show failure of the model, gives `failed` instead.
  void show(const std::string& unit, const std::string& kind, bool rewarded, ShowListener listener);

  // Banners: one per network, shown as a labelled strip at the top or bottom of the screen.
  void loadBanner(const std::string& unit, std::function<void(bool ok, const std::string& error)> done);
  bool bannerLoaded() const { return bannerLoaded_; }
  void showBanner();
  void hideBanner();
  bool bannerShown() const;
  // A new advert for the banner, drawn from the fill model after the load time: a miss takes
  // the banner off the screen until a later refresh fills.
  void refreshBanner(std::function<void(bool ok, const std::string& error)> done);

  // Runs fn after `seconds` of real time on the main thread, unless the network is gone.
  void postAfter(double seconds, std::function<void()> fn) { post(seconds, std::move(fn)); }

  // Every network shown or hidden as a banner, and the one full-screen advert up (if any).
  static std::vector<std::string> visibleBanners();

  // Forgets every network's state (a new engine is a new run).
  static void resetAll();

 private:
  void post(double delay, std::function<void()> fn);
  double draw();

  std::string name_;
  FillModel model_;
  FillRandom random_;
  bool initialized_ = false;
  std::map<std::string, int> loaded_;  // unit -> adverts loaded
  bool bannerLoaded_ = false;
  std::shared_ptr<bool> alive_;
};

}  // namespace zelk

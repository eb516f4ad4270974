#pragma once
// How a simulated ad network behaves: how long its start and loads take, how often a load
// fills, how often a show fails, how long a full-screen advert runs and how a rewarded video
// ends. Read per network from resources/ads/simulated_networks.json; a run may point
// $ZELK_AD_FILL at another file of the same shape, and tests set one directly.
#include <cstdint>
#include <string>

namespace zelk {

struct FillModel {
  double initSeconds = 0.5;     // real seconds from initialise to its result
  double loadSeconds = 1.0;     // real seconds from a load request to its result
  double fillRate = 1.0;        // 0..1, chance that a load returns an advert
  double showFailRate = 0.0;    // 0..1, chance that showing a loaded advert fails
  double advertSeconds = 5.0;   // countdown of a full-screen advert before it can be closed
  double bannerRefreshSeconds = 30;  // a self-refreshing banner loads a new advert this often; 0: never
  // Relative weights of how a rewarded video ends when nobody acts: watched to the end,
  // skipped, closed early.
  double rewardedComplete = 1.0;
  double rewardedSkip = 0.0;
  double rewardedCloseEarly = 0.0;
};

class FillModels {
 public:
  // The model of a network by name ("DirectAds", "Mediation", "VideoAds", "PromoNetwork",
  // "Analytics"); a network the file does not name gets the defaults above.
  static FillModel of(const std::string& network);
  static uint64_t seed();  // the file's seed, mixed by each network with its name and the run's seed
  // Throws std::runtime_error when the file sets "unavailable": true, as a device without the
  // advertising SDKs fails their first use during the game's start-up.
  static void requireSdkLayer();
  // Replaces the settings with JSON text of the file's shape (tests, runs); "" restores the file.
  // False (logged) when the text is not valid; the previous settings stay.
  static bool setOverride(const std::string& json);
  static void reload();  // forget what was read (a new run)
};

// A small deterministic generator per network, so that one network's draws do not move another's.
class FillRandom {
 public:
  explicit FillRandom(uint64_t seed) : state_(seed) {}
  double uniform();  // [0, 1)

 private:
  uint64_t state_;
};

// True for identifiers that are not configured: empty, the "ENTER_..." markers, and the
// placeholders that read as a settings field name (upper case, digits and underscores only).
bool isPlaceholderId(const std::string& id);

}  // namespace zelk

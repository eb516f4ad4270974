#pragma once
// The one full-screen advert that can be up at a time, across networks. While it is up the game
// is paused (time scale 0) and muted; both come back as they were when it closes. Its countdown
// runs on real time, so it also ends in a paused game; headless runs and input scripts close,
// skip or complete it by name.
#include <functional>
#include <string>

#include "platform/sdk/simulated_network.h"

namespace zelk {

struct ShownAdvert {
  std::string network;
  std::string kind;        // "Interstitial", "Rewarded video"
  bool rewarded = false;
  double secondsLeft = 0;  // countdown; the close button works once it reaches 0
  AdvertEnd plannedEnd = AdvertEnd::Completed;  // how it ends when nobody acts
  double plannedAt = 0;    // seconds into the advert at which the planned end happens
  double elapsed = 0;
};

class FullScreenAdvert {
 public:
  static bool up();
  static const ShownAdvert* current();
  // Starts showing; `ended` is called once, when it closes.
  static void begin(ShownAdvert advert, std::function<void(AdvertEnd)> ended);
  // Player actions (close button, skip button, watching to the end). Close before the countdown
  // ends counts as closed early. Return false when no advert is up.
  static bool close();
  static bool skip();
  static bool complete();
  // Advances the countdown by real seconds (the SDK module does this every frame).
  static void advance(double seconds);
  static void reset();  // a new run; restores the game if an advert was up
};

}  // namespace zelk

#pragma once
// A parking spot of a mission level. While the "Player" body stands in it, the mission
// controller's parking progress panel shows and its image fills over 5 s of game time parked in
// total (time parked earlier in the scene counts again on re-entry); full progress completes the
// level. Leaving the spot hides the panel and empties the image.
#include "level/gameplay_controller.h"
#include "platform/core/component.h"

namespace zelk {

class PerfectParking : public Component {
  ZELK_COMPONENT(PerfectParking)
 public:
  Ref<GameplayController> gpController;  // found on the first frame when not set in the scene
  bool IsParked = false;
  float value = 0;       // progress, 0 to maxValue
  float TimeValue = 0;   // seconds of game time parked so far in this scene
  float maxValue = 1;    // progress at which the level completes

  void start() override;
  void update() override;
  void onTriggerStay(const Contact& c) override;
  void onTriggerExit(const Contact& c) override;

  static void bind(TypeBuilder<PerfectParking>& b);

 private:
  Image* progressImage() const;
  void showPanel(bool on);
  bool completedHere_ = false;  // this spot has completed the level: it stops reacting
};

}  // namespace zelk

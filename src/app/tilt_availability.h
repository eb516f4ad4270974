#pragma once
// The tilt scheme's button says so when the device has no accelerometer: its caption becomes
// `NoSensorCaption` (checked when the menu opens and whenever the device layer reports a change).
// The button stays usable; without a sensor a keyboard, a gamepad or the touch controls steer.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

class TiltAvailability : public Component {
  ZELK_COMPONENT(TiltAvailability)
 public:
  Ref<Text> Caption;
  std::string SensorCaption = "Tilt";
  std::string NoSensorCaption = "Tilt (no sensor)";

  void start() override { refresh(); }
  void update() override { refresh(); }

  static void bind(TypeBuilder<TiltAvailability>& b);

 private:
  void refresh();
  int shown_ = -1;  // 1: sensor caption shown, 0: no-sensor caption, -1: none yet
};

}  // namespace zelk

/*
 * Keeps a caption in step with whether the device has an accelerometer, polling on start and on
 * each update.
 */
#include "app/tilt_availability.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

void TiltAvailability::bind(TypeBuilder<TiltAvailability>& b) {
  b.field("Caption", &TiltAvailability::Caption).required()
      .field("SensorCaption", &TiltAvailability::SensorCaption, std::string("Tilt"))
      .field("NoSensorCaption", &TiltAvailability::NoSensorCaption, std::string("Tilt (no sensor)"));
}

void TiltAvailability::refresh() {
  const int sensor = engine().input().hasAccelerometer() ? 1 : 0;
  // Polling runs each frame; without this test the log line below would repeat each time. The
  // initial -1 matches neither state, so the first call gets through.
  if (sensor == shown_) return;
  shown_ = sensor;
  if (Text* t = Caption.get()) t->text = sensor ? SensorCaption : NoSensorCaption;
  if (!sensor) logInfo("Tilt steering: this device has no accelerometer");
}

}  // namespace zelk

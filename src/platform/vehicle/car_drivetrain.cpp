/*
 * Links road speed, engine speed and torque: a speed becomes wheel rpm, which a gear ratio and the
 * final drive turn into engine rpm, the x of the torque curve. Nothing is kept between calls, so
 * the current gear is passed in.
 */
#include "platform/vehicle/car_drivetrain.h"

#include <algorithm>
#include <cmath>

namespace zelk {

float sampleTorqueCurve(const std::vector<Vec2>& curve, float rpm) {
  if (curve.empty()) return 0;
  if (rpm <= curve.front().x) return curve.front().y;
  for (size_t i = 1; i < curve.size(); ++i)
    if (rpm <= curve[i].x) {
      // rpm lies above a.x here, as the earlier points failed the test. Between (1000, 100) and
      // (3000, 200), 1500 rpm gives 125.
      const Vec2 a = curve[i - 1], b = curve[i];
      const float span = b.x - a.x;
      return span > 0 ? lerp(a.y, b.y, (rpm - a.x) / span) : b.y;
    }
  return curve.back().y;
}

float wheelRpm(float speed, float radius) {
  return radius > 0 ? std::fabs(speed) / (2 * kPi * radius) * 60.0f : 0.0f;
}

float engineRpmAt(const Gearbox& g, float wheelRevsPerMinute, float ratio) {
  // The max keeps the bounds in order, since std::clamp is undefined when the upper one is below
  // the lower.
  return std::clamp(wheelRevsPerMinute * ratio * g.finalDrive, g.idleRpm, std::max(g.idleRpm, g.maxRpm));
}

int nextForwardGear(const Gearbox& g, int gear, float wheelRevsPerMinute) {
  const auto& ratios = *g.forwardRatios;
  if (ratios.empty()) return 0;
  gear = std::clamp(gear, 0, int(ratios.size()) - 1);
  // Not clamped to idle or maximum, unlike engineRpmAt.
  const float rpm = wheelRevsPerMinute * ratios[size_t(gear)] * g.finalDrive;
  if (rpm > g.shiftUpRpm && gear + 1 < int(ratios.size())) {
    // Only shift up when the next gear does not drop below the shift-down point (no hunting).
    const float after = wheelRevsPerMinute * ratios[size_t(gear + 1)] * g.finalDrive;
    if (after > g.shiftDownRpm) return gear + 1;
  }
  if (rpm < g.shiftDownRpm && gear > 0) {
    const float after = wheelRevsPerMinute * ratios[size_t(gear - 1)] * g.finalDrive;
    if (after < g.shiftUpRpm) return gear - 1;
  }
  return gear;
}

}  // namespace zelk

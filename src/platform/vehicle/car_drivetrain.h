#pragma once
// Engine and gearbox arithmetic of the car controller: torque from the engine's curve, engine
// speed from wheel speed through the gears, and the automatic shift points. Units: rpm, N*m,
// metres, metres per second.
#include <vector>

#include "platform/core/math.h"

namespace zelk {

// Torque at `rpm` from points (x = rpm, y = N*m) in rising rpm order: linear between points,
// the end values beyond them. 0 for an empty curve.
float sampleTorqueCurve(const std::vector<Vec2>& curve, float rpm);

// Revolutions per minute of a wheel of `radius` rolling at `speed` m/s.
float wheelRpm(float speed, float radius);

struct Gearbox {
  const std::vector<float>* forwardRatios = nullptr;  // first gear first
  float finalDrive = 3.5f;
  float idleRpm = 900, maxRpm = 7000;
  float shiftUpRpm = 6000, shiftDownRpm = 2500;
};

// Engine rpm through a gear of `ratio` at a wheel rpm: never below idle, never above the maximum.
float engineRpmAt(const Gearbox& g, float wheelRevsPerMinute, float ratio);

// The automatic's next forward gear: one up above the shift-up rpm, one down below shift-down.
int nextForwardGear(const Gearbox& g, int gear, float wheelRevsPerMinute);

}  // namespace zelk

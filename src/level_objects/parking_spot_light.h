#pragma once
// The painted target area of a parking bay, lit by the spot's progress so the player sees at a
// glance that the car is in: `idleColor` while the car is outside, from `parkedColor` towards
// `doneColor` as the spot's progress fills, and `doneColor` once the spot has completed the
// level. Tints this object's own copy of its material ("_Color", and "_EmissionColor" at
// `glow` times the colour while lit, `idleGlow` times it otherwise).
#include "level_objects/perfect_parking.h"
#include "platform/core/component.h"

namespace zelk {

class ParkingSpotLight : public Component {
  ZELK_COMPONENT(ParkingSpotLight)
 public:
  Ref<PerfectParking> spot;
  Color idleColor{0.2f, 0.42f, 0.85f, 1};
  Color parkedColor{1.0f, 0.72f, 0.1f, 1};
  Color doneColor{0.2f, 0.85f, 0.3f, 1};
  float glow = 0.7f;
  float idleGlow = 0.15f;

  // The colour the area shows now (what the last frame wrote).
  Color shown() const { return shown_; }

  void start() override;
  void lateUpdate() override;

  static void bind(TypeBuilder<ParkingSpotLight>& b);

 private:
  void apply(Color c, float emission);
  Color shown_{};
  bool applied_ = false;
};

}  // namespace zelk

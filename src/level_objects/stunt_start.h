#pragma once
// Dresses the stunt level differently on every replay (first frame): one of three skies with its
// ground material and tint (snowfall effects only with the snow sky), and exactly one of three
// alternative ramps.
#include "level/scene_instance.h"
#include "platform/core/assets.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace zelk {

class StuntStart : public Component {
  ZELK_COMPONENT(StuntStart)
 public:
  static SceneInstance<StuntStart> Instance;

  AssetRef<Material> Green, Snow, Desert;  // skies
  ObjectRef Ground;
  AssetRef<Material> GreenGroundMat, SnowGroundMat, DesertGroundMat;
  ObjectRef SnowEffectsCar, SnowEffectsTps;
  ObjectRef RampOne, RampTwo, RampThree;

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The environment (0 green, 1 snow, 2 desert) and ramp (0..2) drawn on the first frame; -1 before.
  int environment() const { return environment_; }
  int ramp() const { return ramp_; }

  static void bind(TypeBuilder<StuntStart>& b);

 private:
  int environment_ = -1, ramp_ = -1;
};

}  // namespace zelk

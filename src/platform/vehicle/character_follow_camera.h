#pragma once
// The on-foot view: keeps its object (the camera) at a set distance and height from the
// character, looking at its upper body. The view keeps its heading unless `turnWithTarget`, so
// that the walking directions relative to it stay put while the character turns.
#include "platform/core/component.h"

namespace zelk {

class CharacterFollowCamera : public Component {
  ZELK_COMPONENT(CharacterFollowCamera)
 public:
  ObjectRef target;
  float distance = 4.5f;    // metres behind, along the view's flat heading
  float height = 2.0f;      // metres above the target's origin
  float lookHeight = 1.4f;  // metres above the target's origin the view aims at
  float followRate = 8;     // per second: fraction of the gap closed is 1 - e^(-rate * dt)
  bool turnWithTarget = false;  // swing behind the target as it turns

  // Back in use (getting out): jump to the view, heading the way the object now faces, so that
  // whoever switches it on can first turn it (e.g. behind the character).
  void onEnable() override;
  void start() override;
  void lateUpdate() override;
  static void bind(TypeBuilder<CharacterFollowCamera>& b);

 private:
  void takeHeading();
  Vec3 heading_ = Vec3::forward();
  bool placed_ = false;
};

}  // namespace zelk

#pragma once
// Makes a list of objects pulse in size while it exists: at the scene start it records each
// object's local size and gives the object a ScaleUpDown; when this component is destroyed it
// removes the ScaleUpDown it added and puts the recorded size back at once.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class ScaleUpDown;

class ObjectScaleAnimation : public Component {
  ZELK_COMPONENT(ObjectScaleAnimation)
 public:
  std::vector<ObjectRef> Objects;
  std::vector<Vec3> OriginalScales;  // local sizes, captured at start (one per entry of Objects)

  void start() override;
  void onDestroy() override;

  static void bind(TypeBuilder<ObjectScaleAnimation>& b) {
    b.field("Objects", &ObjectScaleAnimation::Objects).required().field("OriginalScales", &ObjectScaleAnimation::OriginalScales);
  }

 private:
  std::vector<Ref<ScaleUpDown>> added_;  // one per entry of Objects; empty for absent objects
};

}  // namespace zelk

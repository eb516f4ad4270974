#pragma once
// A lifting machine's trigger volume: the machine's animator on `Lifter` stands still from the
// scene start until a body tagged "Player" is inside the volume during a physics step; from then
// on the animation runs on by its own loop or end settings (this component never stops it).
#include "platform/core/component.h"

namespace zelk {

class Lifting : public Component {
  ZELK_COMPONENT(Lifting)
 public:
  ObjectRef Lifter;  // carries the machine's Animator

  void start() override;
  void onTriggerStay(const Contact& c) override;

  // Animation events of the lifting animation; they have nothing to do.
  void animation_start() {}
  void animation_end() {}

  static void bind(TypeBuilder<Lifting>& b) {
    b.field("Lifter", &Lifting::Lifter).required()
        .method("animation_start", &Lifting::animation_start)
        .method("animation_end", &Lifting::animation_end);
  }
};

}  // namespace zelk

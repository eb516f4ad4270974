#pragma once
// Sets a boolean parameter of an animator `Delay` seconds after the scene starts, and back to its
// opposite `Duration` seconds later; a negative Duration leaves it set.
#include <string>

#include "platform/core/component.h"
#include "platform/render/animator.h"

namespace zelk {

class SetState : public Component {
  ZELK_COMPONENT(SetState)
 public:
  Ref<Animator> Anim;
  float Duration = 0;  // seconds; negative: never turned back
  std::string boolStateName;
  bool value = false;
  float Delay = 0;  // seconds of game time after the first frame

  void start() override { invoke("Perform", Delay); }
  void Perform();
  void TurnOff();

  static void bind(TypeBuilder<SetState>& b);

 private:
  void set(bool v);
};

}  // namespace zelk

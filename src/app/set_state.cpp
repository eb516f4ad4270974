/*
 * Sets one animator parameter and later its opposite, both through set(), with timed calls made by
 * name.
 */
#include "app/set_state.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void SetState::bind(TypeBuilder<SetState>& b) {
  b.field("Anim", &SetState::Anim)
      .field("Duration", &SetState::Duration, 0.0f)
      .field("boolStateName", &SetState::boolStateName, std::string())
      .field("value", &SetState::value, false)
      .field("Delay", &SetState::Delay, 0.0f)
      .method("Perform", &SetState::Perform)
      .method("TurnOff", &SetState::TurnOff);
}

void SetState::set(bool v) {
  if (Animator* a = Anim.get()) a->SetBool(boolStateName, v);
  else logError("SetState on \"", object().path(), "\": no animator to set \"", boolStateName, "\" on");
}

void SetState::Perform() {
  set(value);
  // A Duration of 0, the default, still schedules the turn-off. With value true, Delay 2 and
  // Duration 3 the parameter is true at 2 s and false at 5 s.
  if (Duration >= 0) invoke("TurnOff", Duration);
}

// Writes the opposite of `value`, not what the parameter held before Perform().
void SetState::TurnOff() { set(!value); }

}  // namespace zelk

#pragma once
// Gear-lever indicator: the three-step scroll bar on the same object lights D (value 0), P (0.5)
// or R (1). Values strictly between 0 and 0.5 (a continuous slider) change nothing.
#include "platform/core/component.h"

namespace zelk {

class GearSettings : public Component {
  ZELK_COMPONENT(GearSettings)
 public:
  ObjectRef D, R, P;  // the lit drive, reverse and park indicators

  void OnValueChanged();
  static void bind(TypeBuilder<GearSettings>& b);
};

}  // namespace zelk

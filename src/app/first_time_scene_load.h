#pragma once
// First-load marker: shows OnLoad only the first time its scene is ever loaded on this device.
// The scene's name is the preference key (integer 1 once loaded; only its presence counts).
#include "platform/core/component.h"

namespace zelk {

class FirstTimeSceneLoad : public Component {
  ZELK_COMPONENT(FirstTimeSceneLoad)
 public:
  ObjectRef OnLoad;

  void start() override;
  static void bind(TypeBuilder<FirstTimeSceneLoad>& b) { b.field("OnLoad", &FirstTimeSceneLoad::OnLoad); }
};

}  // namespace zelk

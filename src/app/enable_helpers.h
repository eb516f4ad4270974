#pragma once
// Scene helpers that switch lists of objects on or off: a fixed time after the scene starts
// (EnableAfterDelay, optionally hiding its own object afterwards), or each time they are
// enabled themselves (EnableOnEnable, DisableOnEnable).
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class EnableAfterDelay : public Component {
  ZELK_COMPONENT(EnableAfterDelay)
 public:
  std::vector<ObjectRef> Objects;
  bool disableSelf = false;
  float Delay = 0;  // seconds of game time after the first frame

  void start() override { invoke("Enable", Delay); }
  void Enable();

  static void bind(TypeBuilder<EnableAfterDelay>& b) {
    b.field("Objects", &EnableAfterDelay::Objects)
        .field("disableSelf", &EnableAfterDelay::disableSelf, false)
        .field("Delay", &EnableAfterDelay::Delay, 0.0f)
        .method("Enable", &EnableAfterDelay::Enable);
  }
};

class EnableOnEnable : public Component {
  ZELK_COMPONENT(EnableOnEnable)
 public:
  std::vector<ObjectRef> ToEnable;
  void onEnable() override;
  static void bind(TypeBuilder<EnableOnEnable>& b) { b.field("ToEnable", &EnableOnEnable::ToEnable); }
};

class DisableOnEnable : public Component {
  ZELK_COMPONENT(DisableOnEnable)
 public:
  std::vector<ObjectRef> ToDisable;
  void onEnable() override;
  static void bind(TypeBuilder<DisableOnEnable>& b) { b.field("ToDisable", &DisableOnEnable::ToDisable); }
};

}  // namespace zelk

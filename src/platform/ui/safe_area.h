#pragma once
// Fits its object's rectangle to the screen's safe area (Screen::safeInsets): put it on a
// full-screen child of a canvas, and everything anchored inside keeps clear of rounded corners,
// notches and system bars. The anchors are refreshed every frame, so a resize or rotation
// takes effect at once.
#include "platform/core/component.h"

namespace zelk {

class SafeArea : public Component {
  ZELK_COMPONENT(SafeArea)
 public:
  void onEnable() override { fit(); }
  void update() override { fit(); }
  static void bind(TypeBuilder<SafeArea>&) {}

 private:
  void fit();
};

}  // namespace zelk

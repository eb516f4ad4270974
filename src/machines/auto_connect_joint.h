#pragma once
// A link of a hanging chain. Chains are built as a hierarchy, each link the child of the link
// above it; when a link is created its CharacterJoint is connected to the Rigidbody of its parent
// object. A link whose parent has no Rigidbody (the chain's top, under a static anchor) hangs
// from its place in the world.
#include "platform/core/component.h"

namespace zelk {

class AutoConnectJoint : public Component {
  ZELK_COMPONENT(AutoConnectJoint)
 public:
  void awake() override;
  static void bind(TypeBuilder<AutoConnectJoint>& b);
};

}  // namespace zelk

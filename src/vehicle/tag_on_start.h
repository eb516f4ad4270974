#pragma once
// Gives `target` the tag `tag` on this component's first frame, so that one level can make an
// object count as another kind of body: in the showroom the on-foot character is the "PlayerCar"
// the display triggers wait for. The tag stays until the scene is left.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class TagOnStart : public Component {
  ZELK_COMPONENT(TagOnStart)
 public:
  ObjectRef target;
  std::string tag = "PlayerCar";

  void start() override;
  static void bind(TypeBuilder<TagOnStart>& b) {
    b.field("target", &TagOnStart::target).field("tag", &TagOnStart::tag, std::string("PlayerCar"));
  }
};

}  // namespace zelk

#pragma once
// Level stars on a level-selection screen: on its first frame, for the levels 0 to 4, the best
// stunt rating stored under "Star" + level colours that many star images of the level's button
// in the standard yellow. Later levels show no stars.
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class StarManager : public Component {
  ZELK_COMPONENT(StarManager)
 public:
  std::vector<ObjectRef> LevelStars;  // one per level button; its first children are star images

  void start() override;
  static void bind(TypeBuilder<StarManager>& b) { b.field("LevelStars", &StarManager::LevelStars); }
};

}  // namespace zelk

#pragma once
// Keeps exactly one of the animated loading icons visible: the direct children tagged
// "AnimatedIcon", counted in child order; the one at LoadedAnimationIndex is active, the others
// inactive. Every frame, so icons added later obey too; while the screen carries more than one
// icon it reports, every frame, that its choice is not final.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class LoadingAnimationSelector : public Component {
  ZELK_COMPONENT(LoadingAnimationSelector)
 public:
  std::vector<std::string> names;  // the icons' names, rebuilt every frame
  int LoadedAnimationIndex = 0;    // the icon to keep

  void update() override;
  static void bind(TypeBuilder<LoadingAnimationSelector>& b) {
    b.field("names", &LoadingAnimationSelector::names)
        .field("LoadedAnimationIndex", &LoadingAnimationSelector::LoadedAnimationIndex, 0);
  }

 private:
  bool warnedIndex_ = false;
};

}  // namespace zelk

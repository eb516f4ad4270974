#pragma once
// Scenery that follows the sky: of the objects in `sets`, the one whose entry in `skyboxes` (a
// material path) is the scene's current skybox is active, the others inactive; with no match the
// first set shows. Checked every frame, so a sky picked at run time (a random one per replay)
// brings its own trees, rocks and hills.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace zelk {

class SceneryTheme : public Component {
  ZELK_COMPONENT(SceneryTheme)
 public:
  std::vector<std::string> skyboxes;
  std::vector<ObjectRef> sets;

  int shownSet() const { return shown_; }

  void start() override { apply(); }
  void lateUpdate() override { apply(); }

  static void bind(TypeBuilder<SceneryTheme>& b);

 private:
  void apply();
  std::string sky_;
  int shown_ = -1;
};

}  // namespace zelk

#pragma once
// The first scene's hand-over: AnimationTime + 0.2 s of game time after its first frame it opens
// SceneToLoad directly (not through the loading scene).
#include <string>

#include "platform/core/component.h"

namespace zelk {

class ZELKStartLoading : public Component {
  ZELK_COMPONENT(ZELKStartLoading)
 public:
  std::string SceneToLoad = "MainMenu";
  float AnimationTime = 1.0f;  // seconds the start animation runs

  void start() override;
  void StartLoading();

  static void bind(TypeBuilder<ZELKStartLoading>& b);
};

// The immediate loading scene: on its first frame it opens the stored target at once.
class ZELKInGameLoading : public Component {
  ZELK_COMPONENT(ZELKInGameLoading)
 public:
  void start() override;
  static void bind(TypeBuilder<ZELKInGameLoading>&) {}
};

}  // namespace zelk

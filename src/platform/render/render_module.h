#pragma once
// The engine module that renders each frame (phase 7) through the active backend.
#include "platform/core/engine.h"

namespace zelk {

class RenderModule : public EngineModule {
 public:
  static constexpr int kOrder = 900;  // after physics and audio in every phase
  void render(Engine& e) override;
  void sceneUnloading(Engine& e, int sceneId) override;
  static void install(Engine& e);
};

}  // namespace zelk

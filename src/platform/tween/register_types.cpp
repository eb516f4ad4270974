#include "platform/render/mesh_renderer.h"
#include "platform/tween/color_targets.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace zelk {

namespace {
constexpr int kTweenRunnerOrder = 500;  // its only hook, afterUpdate, is the only one in its phase
}  // namespace

void registerTweenTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Engine::registerModuleFactory(kTweenRunnerOrder, [](Engine& e) { TweenRunner::of(e); });
  // What fades and colour tweens change: UI images and texts, panel groups (alpha only: they fade
  // their whole subtree) and the own material copy of 3D objects ("_Color").
  ColorTargets::add<Graphic>([](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
  ColorTargets::add<CanvasGroup>([](CanvasGroup& g) { return Color{1, 1, 1, g.alpha}; },
                                 [](CanvasGroup& g, Color c) { g.setAlpha(c.a); }, true);
  ColorTargets::add<MeshRenderer>(
      [](MeshRenderer& r) { return r.drawnMaterial() ? r.drawnMaterial()->getColor("_Color") : Color::white(); },
      [](MeshRenderer& r, Color c) { r.material()->setColor("_Color", c); });
}

}  // namespace zelk

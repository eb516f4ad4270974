/*
 * Recomputes the canvas's width/height match on each update, so a change of window shape is
 * followed. The awake step stores the authored match first, and the per-frame step works from that
 * stored value, never from its own last result.
 */
#include "level/hud_aspect_fit.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas.h"

namespace zelk {

void HudAspectFit::bind(TypeBuilder<HudAspectFit>& b) {
  b.field("narrowestAspect", &HudAspectFit::narrowestAspect, 4.0f / 3.0f);
}

void HudAspectFit::awake() {
  if (Canvas* c = getComponent<Canvas>()) authoredMatch_ = c->matchWidthOrHeight;
  else logWarning("HudAspectFit on ", object().path(), ": no Canvas beside it; nothing to fit");
  if (!std::isfinite(narrowestAspect) || narrowestAspect <= 0) {
    logWarning("HudAspectFit on ", object().path(), ": narrowestAspect ", narrowestAspect, " is not a positive number; 4:3 used");
    narrowestAspect = 4.0f / 3.0f;
  }
}

void HudAspectFit::update() {
  Canvas* c = getComponent<Canvas>();
  if (!c || c->uiScaleMode != CanvasScaleMode::ScaleWithScreenSize) return;
  const float w = float(Screen::width()), h = float(Screen::height());
  const Vec2 ref = c->referenceResolution;
  if (w <= 0 || h <= 0 || ref.x <= 0 || ref.y <= 0) return;
  const float reference = ref.x / ref.y, aspect = w / h;
  if (aspect >= narrowestAspect || narrowestAspect >= reference) {
    c->matchWidthOrHeight = authoredMatch_;
    return;
  }
  // The test above leaves aspect < narrowestAspect < reference, so both logarithms are positive.
  // Match 0.5, reference 16:9, narrowest 4:3 and a square screen give 0.5 * ln(1.333) / ln(1.778)
  // = 0.25.
  c->matchWidthOrHeight = authoredMatch_ * std::log(reference / narrowestAspect) / std::log(reference / aspect);
}

}  // namespace zelk

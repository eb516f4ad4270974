#pragma once
// Canvas: the root of a UI tree, drawn as a screen-space overlay over the 3D view. With
// ScaleWithScreenSize the canvas is `referenceResolution` units large along the matched side:
// scale = exp(lerp(ln(W / refW), ln(H / refH), matchWidthOrHeight)) screen pixels per unit, with
// W, H the screen size (Screen::width/height). Canvases are drawn in ascending `sortOrder`
// (later ones on top) and hit-tested from the top one down.
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/geometry.h"

namespace zelk {

enum class CanvasRenderMode { ScreenSpaceOverlay };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
  ZELK_COMPONENT(Canvas)
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortOrder = 0;
  // A canvas inside another canvas normally draws in its parent's order; with overrideSorting it
  // draws (and is hit-tested) by its own sortOrder (open dropdown lists, pop-ups).
  bool overrideSorting = false;
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;                   // ConstantPixelSize: pixels per unit
  Vec2 referenceResolution{800, 600};      // ScaleWithScreenSize
  float matchWidthOrHeight = 0;            // 0 = width, 1 = height

  // Screen pixels per canvas unit for the current screen.
  float scale() const;
  // The canvas rectangle in canvas units (origin at the screen's centre) and its map to pixels.
  Rect rect() const;
  Affine2 toScreen() const;

  // Enabled canvases on active objects of an engine, in the order they were enabled (kept on
  // enable and disable, so the UI finds its roots without walking the scene).
  static const std::vector<Canvas*>& enabledCanvases(const Engine& e);
  void onEnable() override;
  void onDisable() override;

  static void bind(TypeBuilder<Canvas>& b) {
    b.field("renderMode", &Canvas::renderMode, CanvasRenderMode::ScreenSpaceOverlay)
        .field("sortOrder", &Canvas::sortOrder, 0)
        .field("overrideSorting", &Canvas::overrideSorting, false)
        .field("uiScaleMode", &Canvas::uiScaleMode, CanvasScaleMode::ConstantPixelSize)
        .field("scaleFactor", &Canvas::scaleFactor, 1.0f)
        .field("referenceResolution", &Canvas::referenceResolution, Vec2{800, 600})
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0.0f);
  }

 private:
  // The last scale and what it came from: every layout asks for it (a logarithm each of width
  // and height and a power), and the screen and these fields hardly ever change.
  struct ScaleInputs {
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float factor = 0, match = 0;
    Vec2 reference;
    int width = -1, height = -1;
    bool operator==(const ScaleInputs&) const = default;
  };
  mutable ScaleInputs scaledFor_;
  mutable float scale_ = 1;
};

ZELK_ENUM_NAMES(CanvasRenderMode, "ScreenSpaceOverlay");
ZELK_ENUM_NAMES(CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");

}  // namespace zelk

/*
 * Works out how many pixels a canvas unit covers and keeps each engine's list of enabled canvases.
 * rect() and toScreen() both build on scale(), so layout and drawing agree.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/screen.h"

namespace zelk {

namespace {
// An engine service, so it ends with its engine (whose teardown runs no disable hooks).
struct EnabledCanvases {
  std::vector<Canvas*> canvases;
};
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases(const Engine& e) {
  // Shared empty list, so a reference can be returned before any canvas was enabled.
  static const std::vector<Canvas*> none;
  auto* list = e.service<EnabledCanvases>();
  return list ? list->canvases : none;
}

void Canvas::onEnable() {
  auto* list = engine().service<EnabledCanvases>();
  if (!list) {
    engine().setService(std::make_shared<EnabledCanvases>());
    list = engine().service<EnabledCanvases>();
  }
  list->canvases.push_back(this);
}

void Canvas::onDisable() {
  if (auto* list = engine().service<EnabledCanvases>()) std::erase(list->canvases, this);
}

float Canvas::scale() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  const ScaleInputs in{uiScaleMode, scaleFactor, matchWidthOrHeight, referenceResolution, Screen::width(), Screen::height()};
  // Every input of the result must be part of ScaleInputs, or a change to it would return a stale
  // scale.
  if (in == scaledFor_) return scale_;
  scaledFor_ = in;
  float w = float(in.width), h = float(in.height);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return scale_ = 1.0f;
  float m = clamp01(matchWidthOrHeight);
  float logW = std::log(w / referenceResolution.x), logH = std::log(h / referenceResolution.y);
  // Blending logarithms gives a geometric mean: an 800x600 reference on a 1600x600 screen with
  // match 0.5 gives about 1.41.
  return scale_ = std::exp(logW + (logH - logW) * m);
}

Rect Canvas::rect() const {
  float s = scale();
  float w = float(Screen::width()) / s, h = float(Screen::height()) / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

Affine2 Canvas::toScreen() const {
  float s = scale();
  // Scales first, then moves the origin to the screen's centre.
  return Affine2::translation({Screen::width() * 0.5f, Screen::height() * 0.5f}) * Affine2::scaling({s, s});
}

}  // namespace zelk

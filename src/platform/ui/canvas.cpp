#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/screen.h"

namespace zelk {

float Canvas::scale() const {
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  float w = float(Screen::width()), h = float(Screen::height());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.0f;
  float m = clamp01(matchWidthOrHeight);
  float logW = std::log(w / referenceResolution.x), logH = std::log(h / referenceResolution.y);
  return std::exp(logW + (logH - logW) * m);
}

Rect Canvas::rect() const {
  float s = scale();
  float w = float(Screen::width()) / s, h = float(Screen::height()) / s;
  return {-w * 0.5f, -h * 0.5f, w, h};
}

Affine2 Canvas::toScreen() const {
  float s = scale();
  return Affine2::translation({Screen::width() * 0.5f, Screen::height() * 0.5f}) * Affine2::scaling({s, s});
}

}  // namespace zelk

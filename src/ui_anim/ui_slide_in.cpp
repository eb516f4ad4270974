/*
 * Slides a window by easing its current position towards a rest position every frame. awake() must
 * record the rest position before OpenWindow() moves the rectangle off screen; update() then
 * closes the gap along the slide's axis.
 */
#include "ui_anim/ui_slide_in.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/screen.h"

namespace zelk {

float UI_SlideIn::smoothStep(float a, float b, float t) {
  t = clamp01(t);
  return a + (b - a) * (t * t * (3 - 2 * t));
}

void UI_SlideIn::awake() {
  if (auto* rt = getComponent<RectTransform>()) rectObject = Ref<RectTransform>(rt);
  if (RectTransform* rt = rectObject.get()) {
    anchoredPosition = rt->anchoredPosition;
    startingPosition = rt->anchoredPosition;
  } else {
    logError("UI_SlideIn on \"", object().path(), "\" has no layout rectangle (RectTransform) to slide");
  }
}

void UI_SlideIn::onEnable() { OpenWindow(); }

void UI_SlideIn::OpenWindow() {
  const float h = float(Screen::height());
  const float w = float(Screen::width());
  switch (slideType) {
    case SlideType::FromBottom: startingPosition.y = -h - startingPosition.y; break;
    // With y at 50 and a screen height of 1080, the slide starts at 1130.
    case SlideType::FromTop: startingPosition.y = startingPosition.y + h; break;
    case SlideType::FromLeft: startingPosition.x = -w - startingPosition.x; break;
    case SlideType::FromRight: startingPosition.x = startingPosition.x + w; break;
  }
  if (RectTransform* rt = rectObject.get()) rt->anchoredPosition = startingPosition;
}

void UI_SlideIn::update() {
  RectTransform* rt = rectObject.get();
  if (!rt) return;
  // Each frame starts from the last result, so the steps shrink: with smooth 0.25, a gap of 1000
  // becomes 843.75, then about 711.9.
  if (horizontal()) startingPosition.x = smoothStep(startingPosition.x, anchoredPosition.x, smooth);
  else startingPosition.y = smoothStep(startingPosition.y, anchoredPosition.y, smooth);
  rt->anchoredPosition = startingPosition;
}

// Moves the goal and not the window; update() does the gliding, and reads y only for vertical
// slides.
void UI_SlideIn::CloseWindow() { anchoredPosition.y = 1.25f * float(Screen::height()); }

}  // namespace zelk

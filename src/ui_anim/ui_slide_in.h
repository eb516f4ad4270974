#pragma once
// A window that slides in from off screen whenever it is enabled: it starts one screen height
// (or width) beyond the edge named by `slideType` and each frame covers a smoothstep share of the
// remaining way to its rest position (with `smooth` 0.25, 15.625 % per frame). CloseWindow sends
// vertical windows gliding up off screen; horizontal ones stay where they are.
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"

namespace zelk {

class UI_SlideIn : public Component {
  ZELK_COMPONENT(UI_SlideIn)
 public:
  enum class SlideType { FromBottom, FromTop, FromLeft, FromRight };

  SlideType slideType = SlideType::FromBottom;
  Ref<RectTransform> rectObject;  // the own layout rectangle, taken when created
  Vec2 anchoredPosition;          // rest position (canvas units), captured when created
  Vec2 startingPosition;          // current position of the slide
  float smooth = 0.25f;           // smoothstep factor per frame, 0..1
  Vec2 tempPosition;              // stored only

  void awake() override;
  void onEnable() override;
  void update() override;

  void OpenWindow();
  void CloseWindow();

  // a + (b - a)(3t² - 2t³), t limited to 0..1.
  static float smoothStep(float a, float b, float t);

  static void bind(TypeBuilder<UI_SlideIn>& b) {
    b.field("slideType", &UI_SlideIn::slideType, SlideType::FromBottom)
        .field("rectObject", &UI_SlideIn::rectObject)
        .field("anchoredPosition", &UI_SlideIn::anchoredPosition, Vec2{})
        .field("startingPosition", &UI_SlideIn::startingPosition, Vec2{})
        .field("smooth", &UI_SlideIn::smooth, 0.25f)
        .field("tempPosition", &UI_SlideIn::tempPosition, Vec2{})
        .method("OpenWindow", &UI_SlideIn::OpenWindow)
        .method("CloseWindow", &UI_SlideIn::CloseWindow);
  }

 private:
  bool horizontal() const { return slideType == SlideType::FromLeft || slideType == SlideType::FromRight; }
};
ZELK_ENUM_NAMES(UI_SlideIn::SlideType, "FromBottom", "FromTop", "FromLeft", "FromRight")

}  // namespace zelk

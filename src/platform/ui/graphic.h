#pragma once
// Graphics: UI components that draw (images, raw images, text labels). Each builds its mesh in
// local space when the draw list is rebuilt; the element's colour is multiplied by the tint of
// its control's state transition, the control's on/off alpha and the panel groups' alpha.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace zelk {

class Graphic : public Component {
  ZELK_COMPONENT(Graphic)
 public:
  Color color = Color::white();
  bool raycastTarget = true;  // receives pointers

  // Run-time only: the colour transition of a control (ColorTint) and its on/off alpha (toggle).
  Color transitionTint = Color::white();
  float shownAlpha = 1;

  RectTransform* rectTransform() const { return object().getComponent<RectTransform>(); }
  Color drawColor(const UiBuildContext& ctx) const {
    return {color.r * transitionTint.r, color.g * transitionTint.g, color.b * transitionTint.b,
            color.a * transitionTint.a * shownAlpha * ctx.groupAlpha};
  }
  // Local-space triangles for `rt`'s rectangle.
  virtual void populateMesh(UiMesh& mesh, const RectTransform& rt, const UiBuildContext& ctx) = 0;
  // Finer test than the rectangle (alpha threshold); `local` is inside the rectangle.
  virtual bool hitTestLocal(Vec2 local, const RectTransform& rt) const { return true; }
  // Natural size for layout groups, canvas units; negative when it has none.
  virtual Vec2 preferredSize() { return {-1, -1}; }

  void SetColor(Color c) { color = c; }

  static void bind(TypeBuilder<Graphic>& b) {
    b.field("color", &Graphic::color, Color::white())
        .field("raycastTarget", &Graphic::raycastTarget, true)
        .method("SetColor", &Graphic::SetColor);
  }
};

}  // namespace zelk

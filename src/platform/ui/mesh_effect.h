#pragma once
// Mesh effects edit the triangles of the graphic on their object after it has built them, in
// the order the components sit on the object (shadow, outline, gradient, shine, soft shadow).
#include "platform/core/component.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_mesh.h"

namespace zelk {

class Graphic;

class MeshEffect : public Component {
 public:
  virtual void modifyMesh(UiMesh& mesh, const Graphic& graphic, const RectTransform& rt,
                          const UiBuildContext& ctx) = 0;
};

}  // namespace zelk

#include "platform/tween/color_targets.h"

#include "platform/core/scene_object.h"

namespace zelk {

namespace {
std::vector<ColorTarget>& registry() {
  static std::vector<ColorTarget> r;
  return r;
}

void collectInto(SceneObject& o, bool fade, bool includeChildren, std::vector<ColorTargets::Found>& out) {
  if (fade) {
    // A panel group fades everything below it; fading its graphics too would square the alpha.
    for (Component* c : o.components())
      if (const ColorTarget* t = ColorTargets::of(*c); t && t->groupAlpha) {
        out.push_back({c, t});
        return;
      }
  }
  for (Component* c : o.components())
    if (const ColorTarget* t = ColorTargets::of(*c); t && !t->groupAlpha) out.push_back({c, t});
  if (includeChildren)
    for (SceneObject* child : o.children()) collectInto(*child, fade, true, out);
}
}  // namespace

void ColorTargets::add(ColorTarget target) {
  for (auto& t : registry())
    if (t.type == target.type) {
      t = std::move(target);
      return;
    }
  registry().push_back(std::move(target));
}

const ColorTarget* ColorTargets::of(const Component& c) {
  // An exact registration wins over one of a base type (an image over a generic graphic).
  const ColorTarget* base = nullptr;
  for (auto& r : registry()) {
    if (r.type == &c.type()) return &r;
    if (!base && r.matches(c)) base = &r;
  }
  return base;
}

std::vector<ColorTargets::Found> ColorTargets::collect(SceneObject& o, bool fade, bool includeChildren) {
  std::vector<Found> out;
  collectInto(o, fade, includeChildren, out);
  return out;
}

}  // namespace zelk

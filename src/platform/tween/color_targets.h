#pragma once
// What the facility's own fade and colour tweens act on. Each library that owns a coloured
// component type (UI graphics, panel groups, mesh renderers) registers how to read and write its
// colour; the facility then finds those components on the tweened object.
//
// A "group alpha" target (a panel group) fades a whole subtree by itself: a fade of an object that
// carries one changes only that alpha, and colour tweens leave it alone.
#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zelk {

class SceneObject;

struct ColorTarget {
  const TypeInfo* type = nullptr;
  std::function<bool(const Component&)> matches;  // the component is a T (or derived from it)
  std::function<Color(Component&)> get;
  std::function<void(Component&, Color)> set;
  bool groupAlpha = false;  // only the alpha channel means anything
};

class ColorTargets {
 public:
  // Registers (or replaces) the accessors of component type T and the types derived from it.
  template <class T>
  static void add(Color (*get)(T&), void (*set)(T&, Color), bool groupAlpha = false) {
    add(ColorTarget{&typeOf<T>(), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                    [get](Component& c) { return get(static_cast<T&>(c)); },
                    [set](Component& c, Color v) { set(static_cast<T&>(c), v); }, groupAlpha});
  }
  static void add(ColorTarget target);
  static const ColorTarget* of(const Component& c);

  struct Found {
    Component* component;
    const ColorTarget* target;
  };
  // The components a fade (`fade` true) or colour tween of `o` changes.
  static std::vector<Found> collect(SceneObject& o, bool fade, bool includeChildren);
};

}  // namespace zelk

#pragma once
// Text label of the UI toolkit.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zelk {

class Text : public Component {
  ZELK_COMPONENT(Text)
 public:
  std::string text;
  Color color = Color::white();
  int fontSize = 14;

  static void bind(TypeBuilder<Text>& b) {
    b.field("text", &Text::text, std::string())
        .field("color", &Text::color, Color::white())
        .field("fontSize", &Text::fontSize, 14);
  }
};

}  // namespace zelk

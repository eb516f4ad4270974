#pragma once
// Shows a slider's value in a label (Prefix + value + Postfix) each time it is enabled; the label
// is not refreshed while the slider moves.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace zelk {

class SliderValueText : public Component {
  ZELK_COMPONENT(SliderValueText)
 public:
  std::string Prefix, Postfix;
  Ref<Text> T;  // set in the scene (the first enabling comes before the first frame)
  Ref<Slider> SliderValue;

  void start() override;
  void onEnable() override;

  static void bind(TypeBuilder<SliderValueText>& b) {
    b.field("Prefix", &SliderValueText::Prefix, std::string())
        .field("Postfix", &SliderValueText::Postfix, std::string())
        .field("T", &SliderValueText::T)
        .field("SliderValue", &SliderValueText::SliderValue);
  }
};

// A float as the shortest decimal text that reads back as the same value ("0.5", "20", "-7.25").
std::string decimalText(float v);

}  // namespace zelk

/*
 * Writes a slider's current value, between a fixed prefix and postfix, into a text label on each
 * enabling.
 */
#include "app/slider_value_text.h"

#include <charconv>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

std::string decimalText(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is cut at the returned end pointer.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

void SliderValueText::start() {
  // A Text on this same object replaces the T set in the scene.
  if (Text* own = object().getComponent<Text>()) T = own;
}

void SliderValueText::onEnable() {
  Text* label = T.get();
  Slider* slider = SliderValue.get();
  if (!label || !slider) {
    logError("SliderValueText on \"", object().path(), "\": ", !label ? "T" : "SliderValue", " is not set");
    return;
  }
  label->text = Prefix + decimalText(slider->value) + Postfix;
}

}  // namespace zelk

#pragma once
// The engine start/stop button of the driving screen and its indicator lamp. They change only
// what is shown: engine-off look (red, "START", driving controls hidden) and engine-on look
// (green, "STOP", driving controls shown); each press flips it. The scene's colour for the
// button is the look it starts in, and the caption and controls follow it from the first frame.
// Starting the engine itself is
// the vehicle package's business (wired in the scene if wanted).
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

class EngineStart : public Component {
  ZELK_COMPONENT(EngineStart)
 public:
  static constexpr Color kGreen{0, 1, 0, 1};
  static constexpr Color kRed{1, 0, 0, 1};
  static constexpr Color kCyan{0, 1, 1, 1};

  Ref<Image> img;           // the button image whose colour shows the engine state
  Ref<Text> text;           // the button caption
  Ref<Image> indicator;     // optional indicator lamp
  Color indicatorPressedColor = Color::white();
  ObjectRef CarControls;    // optional on-screen driving controls

  void start() override;
  void ButtonClick();
  void IndicatorClick();

  static void bind(TypeBuilder<EngineStart>& b);
};

}  // namespace zelk

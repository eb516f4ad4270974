#pragma once
// The mode chooser: the play button shows it, each mode button stores its mode and then (by its
// own binding) moves on to vehicle or level selection.
#include <string>

#include "platform/core/component.h"

namespace zelk {

class MySelectionScreenManager : public Component {
  ZELK_COMPONENT(MySelectionScreenManager)
 public:
  ObjectRef ModeSelection;  // the mode chooser panel, hidden at start
  // The maker's developer page in the app store; empty: the brand's more-apps page.
  std::string MoreAppsURL;

  void start() override;
  void modeSelection(int mode);
  void PlayClick();
  void BackClick();
  void NextClick() {}
  void MoreAppsButtonPress();

  static void bind(TypeBuilder<MySelectionScreenManager>& b);
};

}  // namespace zelk

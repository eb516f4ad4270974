#pragma once
// The level-selection screen: on its first frame it shows the button layout of the gameplay
// settings, stores 20 under "TotalLevels" and locks every level button from "UnlockedLevelsCount"
// on (levels 0 .. count - 1 are playable; a stored 0 is read and stored as 1).
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/text.h"

namespace zelk {

inline constexpr int kLevelsPerMode = 20;

class SelectionSceneButtons : public Component {
  ZELK_COMPONENT(SelectionSceneButtons)
 public:
  int sLevelNo = 0;  // level picked on this screen, 0-based
  int TotalLevels = 0;
  ObjectRef sounds;  // the scene's SoundController object
  ObjectRef LevelButtonsParent;             // the layout in use; its children are the buttons
  std::vector<ObjectRef> LevelButtons;      // filled at start, in level order
  int UnlockedLevelsCount = 0;
  std::vector<ObjectRef> LevelButtonStyleParents;  // one layout per style
  int SelectedLevelButtonStyle = 0;
  bool NotUsed = false;  // no layout configured: the screen does nothing at start
  std::string BackSceneName = "MainMenu";  // where BackButtonPress goes
  std::string PlaySceneName = "GamePlay";  // where NextButtonPressed goes

  void start() override;
  void LevelDidSelected(int no);
  void NextButtonPressed();
  void BackButtonPress();
  void ProductsPurchaseButtonPressed();

  static void bind(TypeBuilder<SelectionSceneButtons>& b);

 private:
  int readUnlockedCount() const;
};

class LevelSelectionButton : public Component {
  ZELK_COMPONENT(LevelSelectionButton)
 public:
  ObjectRef Lock;    // shown on a locked button
  ObjectRef UnLock;  // shown on a playable button
  Ref<Text> t;       // the level number label; left as the scene sets it

  void LockButton() { setPlayable(false); }
  void UnlockButton() { setPlayable(true); }

  static void bind(TypeBuilder<LevelSelectionButton>& b);

 private:
  void setPlayable(bool on);
};

}  // namespace zelk

#pragma once
// The main menu's back key (Escape) and exit dialog. The back key opens the dialog, a copy of the
// inactive template object ExitDialogue placed beside it, and closes it when pressed again. While
// the dialog is open the menu runs at time scale 0.01; however the dialog goes (No, the back key,
// the scene ending) the time scale is back to 1. Yes quits the game.
#include "platform/core/component.h"

namespace zelk {

class MainMenuBackHandler : public Component {
  ZELK_COMPONENT(MainMenuBackHandler)
 public:
  ObjectRef ExitDialogue;          // template of the exit dialog (inactive in the scene)
  ObjectRef ExitDialogueInstance;  // the open dialog, or none

  void update() override;
  // Opens the exit dialog unless one is open (the menu's exit button).
  void GameExitButtonPressed();

  static void bind(TypeBuilder<MainMenuBackHandler>& b);

 private:
  bool dialogOpen() const;
};

class ExitButtonMainMenuHandler : public Component {
  ZELK_COMPONENT(ExitButtonMainMenuHandler)
 public:
  void start() override;
  void onDestroy() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();

  static void bind(TypeBuilder<ExitButtonMainMenuHandler>& b);

 private:
  // Set on the dialog's first frame. A press that reaches the buttons before it (a keyboard
  // submit in the frame the dialog appears) is ignored: acting then would quit before the
  // dialog was seen, or close it only for its first frame to slow the menu down again.
  bool setUp_ = false;
  bool ready(const char* button) const;
};

}  // namespace zelk

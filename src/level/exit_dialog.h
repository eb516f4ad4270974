#pragma once
// The device back key in a level scene (Escape on desktop) opens an exit dialog, made from a
// template, and closes it when pressed again. The dialog slows the game to 0.01 while it is
// open; closing it (back key or cancel) always returns to time scale 1, confirming leaves for
// the main menu through the loading scene.
#include <string>

#include "app/menu_steps.h"  // backKeyWentDown
#include "platform/core/component.h"

namespace zelk {

class GamePlaySceneBackHandler : public Component {
  ZELK_COMPONENT(GamePlaySceneBackHandler)
 public:
  ObjectRef ExitDialogue;          // template of the exit dialog
  ObjectRef ExitDialogueInstance;  // the dialog shown now, or none

  void start() override;
  void update() override;

  static void bind(TypeBuilder<GamePlaySceneBackHandler>& b);
};

class ExitButtonGameplayHandler : public Component {
  ZELK_COMPONENT(ExitButtonGameplayHandler)
 public:
  std::string GameplayExitSceneName;  // the main-menu scene of the gameplay settings

  void start() override;
  void ExitGameplayNoPressed();
  void ExitGameplayYesPressed();

  static void bind(TypeBuilder<ExitButtonGameplayHandler>& b);

 private:
  // The buttons act only once start() has set the exit scene and the time scale: a press
  // submitted in the frame the dialog was made would otherwise load the scene "".
  bool ready_ = false;
  bool ignoredBeforeReady(const char* button);
};

}  // namespace zelk

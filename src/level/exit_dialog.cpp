/*
 * Opens and closes the exit dialog of a level and carries out its two buttons. The back handler
 * polls the back key each frame and remembers the copy it made of the template, so a press either
 * closes that copy or makes a new one. The button handler slows time in its start() and closes the
 * object it sits on, or leaves for the main menu. Both share the global time scale, so each way
 * out of the dialog sets it back to 1 itself.
 */
#include "level/exit_dialog.h"

#include "ads/ad_initializer.h"
#include "app/zelk_application.h"
#include "economy/zelk_gameplay_settings.h"
#include "level/level_flow.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

void GamePlaySceneBackHandler::bind(TypeBuilder<GamePlaySceneBackHandler>& b) {
  b.field("ExitDialogue", &GamePlaySceneBackHandler::ExitDialogue)
      .field("ExitDialogueInstance", &GamePlaySceneBackHandler::ExitDialogueInstance);
}

void GamePlaySceneBackHandler::start() {
  AdInitializer::HideBannerView();
  AdInitializer::ShowGamePlayStartAdd();
}

void GamePlaySceneBackHandler::update() {
  if (!backKeyWentDown(engine().input())) return;
  logInfo("Escape Button Pressed");
  SceneObject* dialog = ExitDialogueInstance.get();
  if (dialog && !isClosing(*dialog)) {  // closed by its own cancel button counts as absent
    // Closing by key bypasses ExitGameplayNoPressed, so the speed has to be restored here too, or
    // the level would go on at 0.01.
    setTimeScale(1);
    closeAndDestroy(*dialog);
    ExitDialogueInstance.reset();
    logInfo("Destroy Exit Dialogue");
    return;
  }
  logInfo("Instantiating Exit Dialogue");
  SceneObject* templ = ExitDialogue.get();
  if (!templ) {
    logError("GamePlaySceneBackHandler: no exit dialog template set");
    return;
  }
  // The template is kept inactive in the scene; its copy goes beside it (same canvas) and shows.
  SceneObject* copy = engine().instantiate(*templ, templ->parent());
  copy->setActive(true);
  ExitDialogueInstance = copy;
}

void ExitButtonGameplayHandler::bind(TypeBuilder<ExitButtonGameplayHandler>& b) {
  b.field("GameplayExitSceneName", &ExitButtonGameplayHandler::GameplayExitSceneName, std::string())
      .method("ExitGameplayNoPressed", &ExitButtonGameplayHandler::ExitGameplayNoPressed)
      .method("ExitGameplayYesPressed", &ExitButtonGameplayHandler::ExitGameplayYesPressed);
}

// ready_ is set last, once the scene name is filled in, because ExitGameplayYesPressed passes that
// name straight to LoadLevel.
void ExitButtonGameplayHandler::start() {
  setTimeScale(0.01f);
  AdInitializer::ShowGameplayExitDialogueAdd();
  GameplayExitSceneName = ZELKGameplaySettings::getMAIN_MENU_NAME();
  ready_ = true;
}

bool ExitButtonGameplayHandler::ignoredBeforeReady(const char* button) {
  if (ready_) return false;
  logWarning("Exit dialog: ", button, " pressed before the dialog was set up; ignored");
  return true;
}

void ExitButtonGameplayHandler::ExitGameplayNoPressed() {
  if (ignoredBeforeReady("No")) return;
  setTimeScale(1);
  closeAndDestroy(object());
}

void ExitButtonGameplayHandler::ExitGameplayYesPressed() {
  if (ignoredBeforeReady("Yes")) return;
  // Ends the 0.01 slowdown before the load is requested, so leaving does not depend on the dialog
  // being closed first.
  setTimeScale(1);
  ZELKApplication::LoadLevel(GameplayExitSceneName);
  AdInitializer::ShowBackToMainMenuScreenAdd();
}

}  // namespace zelk

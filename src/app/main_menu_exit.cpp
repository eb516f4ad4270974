/*
 * Opens and closes the exit dialog and slows game time while it is up. MainMenuBackHandler makes
 * the dialog from its template and tracks the copy, while ExitButtonMainMenuHandler works on the
 * dialog object itself and answers its buttons. They share the engine's time scale: the dialog
 * lowers it on its first frame, and each way of closing raises it again.
 */
#include "app/main_menu_exit.h"

#include "ads/ad_initializer.h"
#include "app/menu_steps.h"
#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

namespace {
constexpr float kDialogTimeScale = 0.01f;  // the menu behind the dialog nearly freezes
}

void MainMenuBackHandler::bind(TypeBuilder<MainMenuBackHandler>& b) {
  b.field("ExitDialogue", &MainMenuBackHandler::ExitDialogue).required()
      .field("ExitDialogueInstance", &MainMenuBackHandler::ExitDialogueInstance)
      .method("GameExitButtonPressed", &MainMenuBackHandler::GameExitButtonPressed);
}

// A dialog closed by its own No button is already on its way out (fading) and counts as closed.
bool MainMenuBackHandler::dialogOpen() const {
  SceneObject* d = ExitDialogueInstance.get();
  return d && !isClosing(*d);
}

void MainMenuBackHandler::update() {
  if (!backKeyWentDown(engine().input())) return;
  logInfo("Escape Button Pressed");
  // A dialog that is still fading out counts as closed, so the back key pressed during the fade
  // opens a new copy.
  if (!dialogOpen()) {
    GameExitButtonPressed();
    return;
  }
  // Restored here at once, without waiting for the dialog's onDestroy.
  engine().time().setTimeScale(1);
  closeAndDestroy(*ExitDialogueInstance.get());
  // With the reference dropped, dialogOpen is false from here on, whatever closeAndDestroy still
  // has to finish.
  ExitDialogueInstance.reset();
  logInfo("Destroy Exit Dialogue");
}

void MainMenuBackHandler::GameExitButtonPressed() {
  // The menu's exit button comes here directly, so this check is what keeps a second press from
  // making a second dialog.
  if (dialogOpen()) return;
  logInfo("Instantiating Exit Dialogue");
  SceneObject* templ = ExitDialogue.get();
  if (!templ) {
    logError("MainMenuBackHandler: no exit dialog template set");
    return;
  }
  // The copy goes beside the template (the same canvas) and shows.
  SceneObject* copy = engine().instantiate(*templ, templ->parent());
  copy->setActive(true);
  ExitDialogueInstance = copy;
}

void ExitButtonMainMenuHandler::bind(TypeBuilder<ExitButtonMainMenuHandler>& b) {
  b.method("ExitGameplayNoPressed", &ExitButtonMainMenuHandler::ExitGameplayNoPressed)
      .method("ExitGameplayYesPressed", &ExitButtonMainMenuHandler::ExitGameplayYesPressed);
}

void ExitButtonMainMenuHandler::start() {
  if (isClosing(object())) return;  // closed before it was ever shown
  setUp_ = true;
  engine().time().setTimeScale(kDialogTimeScale);
  AdInitializer::ShowMainMenuExitDialogueAdd();
  logInfo("Exit Dialogue");
}

void ExitButtonMainMenuHandler::onDestroy() {
  // A dialog that never got through start has not slowed the time, so it leaves the time scale
  // alone.
  if (setUp_) engine().time().setTimeScale(1);
}

bool ExitButtonMainMenuHandler::ready(const char* button) const {
  if (!setUp_) logWarning("Exit dialog: ", button, " pressed before the dialog was shown; ignored");
  return setUp_;
}

void ExitButtonMainMenuHandler::ExitGameplayNoPressed() {
  if (!ready("No")) return;
  engine().time().setTimeScale(1);
  closeAndDestroy(object());
}

void ExitButtonMainMenuHandler::ExitGameplayYesPressed() {
  if (!ready("Yes")) return;
  engine().time().setTimeScale(1);
  logInfo("Quting Application");
  if (auto* s = engine().service<PlatformServices>()) s->quit();
  else engine().requestQuit();
}

}  // namespace zelk

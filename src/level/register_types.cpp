/*
 * Hands the level's component types, from the countdown timer to the dialog queue, to
 * registerTypes in one call; a type missing from the list is not registered here.
 */
#include "level/damage_manager.h"
#include "level/dialog_queue.h"
#include "level/exit_dialog.h"
#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/gameplay_screens_handler.h"
#include "level/hud_aspect_fit.h"
#include "level/level_route.h"
#include "level/timer.h"

namespace zelk {

void registerLevelTypes() {
  registerTypes<Timer, DamageManager, HealthBarControl, GameController, GameplayController, ColDetector,
                GameplayScreensHandler, GamePlaySceneBackHandler, ExitButtonGameplayHandler, LevelRoute, DialogQueue,
                HudAspectFit>();
}

}  // namespace zelk

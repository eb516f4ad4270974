#include "level/level_panels.h"

#include "level/game_controller.h"
#include "level/gameplay_controller.h"
#include "level/gameplay_screens_handler.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

namespace {
// A panel fading out is closed already: what waits for it goes on while it fades.
bool open(const ObjectRef& o) {
  SceneObject* s = o.get();
  return s && openToPlayer(*s);
}
}  // namespace

bool levelPanelOpen() {
  if (GameController* g = GameController::Instance.get())
    if (open(g->objectiveScreen) || open(g->gameCompleteScreen) || open(g->gameFailedScreen) ||
        open(g->gamePauseScreen))
      return true;
  if (auto* g = Engine::get().findObjectOfType<GameplayController>())
    if (open(g->missionSelection)) return true;
  if (GameplayScreensHandler* h = GameplayScreensHandler::Instance.get())
    if (open(h->PauseScreen) || open(h->GCScreen) || open(h->GFScreen) || open(h->RandomCardScreen)) return true;
  return false;
}

}  // namespace zelk

/*
 * Asks HelpManager for the air help when a player car enters, then destroys this component.
 */
#include "level_objects/air_help_trigger.h"

#include "level_objects/help_manager.h"
#include "level_objects/player_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void AirHelpTrigger::onTriggerEnter(const Contact& c) {
  if (fired_ || !c.other || !c.other->compareTag(tags::PlayerCar)) return;
  // Set before the lookup, so the trigger is spent even when the scene has no HelpManager.
  fired_ = true;
  if (HelpManager* help = HelpManager::Instance.get()) help->showAirControlsHelpImage();
  else logWarning("AirHelpTrigger on ", object().path(), ": no HelpManager in the scene");
  engine().destroy(this);
}

}  // namespace zelk

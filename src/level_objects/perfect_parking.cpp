/*
 * Measures how long the player's body has been parked and completes the level when the time is
 * enough. Trigger contacts set and clear IsParked, update turns the parked time into progress, and
 * the mission controller supplies the image, the panel and the level completion. Once
 * completedHere_ is set, the contact handlers ignore the spot for good.
 */
#include "level_objects/perfect_parking.h"

#include "level_objects/player_tags.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace zelk {

namespace {
// Fraction of maxValue gained per second of game time parked: full after 5 s.
constexpr float kProgressPerSecond = 0.2f;
}  // namespace

void PerfectParking::bind(TypeBuilder<PerfectParking>& b) {
  b.field("gpController", &PerfectParking::gpController)
      .field("IsParked", &PerfectParking::IsParked, false)
      .field("value", &PerfectParking::value, 0.0f)
      .field("TimeValue", &PerfectParking::TimeValue, 0.0f)
      .field("maxValue", &PerfectParking::maxValue, 1.0f);
}

void PerfectParking::start() {
  if (!gpController) gpController = Ref<GameplayController>(engine().findObjectOfType<GameplayController>());
  if (!gpController) logError("PerfectParking on \"", object().name(), "\": no mission controller in the scene");
}

// Looked up through the controller on each call; null when there is no controller or no image, and
// callers then skip the display while progress still counts.
Image* PerfectParking::progressImage() const {
  GameplayController* c = gpController.get();
  return c ? c->Parking.get() : nullptr;
}

void PerfectParking::showPanel(bool on) {
  if (Image* img = progressImage())
    if (SceneObject* panel = img->object().parent()) panel->setActive(on);
}

void PerfectParking::onTriggerStay(const Contact& c) {
  if (completedHere_ || !c.other || !c.other->compareTag(tags::Player)) return;
  IsParked = true;
  showPanel(true);
}

void PerfectParking::onTriggerExit(const Contact& c) {
  if (completedHere_ || !c.other || !c.other->compareTag(tags::Player)) return;
  IsParked = false;
  showPanel(false);
  // Only the image is emptied. TimeValue stays, so a car that leaves after 2 s resumes at 0.4 of
  // maxValue when it returns.
  if (Image* img = progressImage()) img->SetFillAmount(0);
}

void PerfectParking::update() {
  if (!IsParked) return;
  TimeValue += engine().time().deltaTime();
  // Progress is derived afresh from the total time: 2.5 s * 0.2 = 0.5, half of maxValue. The clamp
  // stops it at maxValue however long the frame was.
  value = lerp(0.0f, maxValue, clamp01(TimeValue * kProgressPerSecond));
  if (Image* img = progressImage()) img->SetFillAmount(value);
  GameplayController* controller = gpController.get();
  if (value >= maxValue) {
    showPanel(false);
    IsParked = false;
    // Set before the completion call. The body is still inside, so without this flag the next
    // onTriggerStay would set IsParked again and complete the level a second time.
    completedHere_ = true;
    if (controller) controller->LevelComplete();
  }
  if (controller)
    if (SceneObject* smile = controller->SmilingEmoji.get()) smile->setActive(true);
}

}  // namespace zelk

/*
 * Runs a gate that the player opens with coins and that stays open through a value stored under
 * its Name. Entering the trigger shows the panel and leaving hides it; TryUnlock checks the
 * balance, charges it and calls UnLock, which stores the open state and removes the blocking
 * objects. The locked state is not cached: isLocked reads the store each time, so gates with the
 * same Name open together.
 */
#include "level_objects/trigger_lock.h"

#include <algorithm>

#include "level/game_controller.h"
#include "level/progress_keys.h"
#include "level_objects/player_tags.h"
#include "level_objects/required_refs.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

void TriggerLock::bind(TypeBuilder<TriggerLock>& b) {
  using T = TriggerLock;
  b.field("price", &T::price, 2000)
      .field("RemoveWhenUnlocked", &T::RemoveWhenUnlocked)
      .field("Name", &T::Name)
      .field("UIParent", &T::UIParent).required()
      .field("LockedUI", &T::LockedUI).required()
      .field("NameDisplay", &T::NameDisplay).required()
      .field("PriceDisplay", &T::PriceDisplay).required()
      .field("UnlockButton", &T::UnlockButton).required()
      .field("UnlockEvent", &T::UnlockEvent)
      .method("UnLock", &T::UnLock)
      .method("ShowUI", &T::ShowUI)
      .method("HideUI", &T::HideUI)
      .method("TryUnlock", &T::TryUnlock)
      .check([](const T& t, const std::vector<const TypeInfo*>&, std::vector<FieldProblem>& problems) {
        // The name is the gate's store key: without one every unnamed gate would share "".
        if (t.Name.empty()) problems.push_back({"Name", "must name the gate (it is the gate's store key)"});
      });
}

// Only reports missing references. The UI methods test each one again, so a gate without its panel
// can still be unlocked.
void TriggerLock::awake() {
  requireRef(*this, "UIParent", bool(UIParent));
  requireRef(*this, "LockedUI", bool(LockedUI));
  requireRef(*this, "NameDisplay", bool(NameDisplay));
  requireRef(*this, "PriceDisplay", bool(PriceDisplay));
  requireRef(*this, "UnlockButton", bool(UnlockButton));
}

void TriggerLock::start() {
  // A gate that was opened earlier goes on to UnLock again, because its blocking objects are back
  // when the scene loads and must be destroyed anew. A price of 0 or less opens the gate without
  // any purchase.
  if (price > 0 && isLocked()) return;
  if (price > 0) logInfo("Unlocking 1");
  UnLock();
}

// Opens the gate without charging; the coins are taken in TryUnlock. Calling it again is harmless
// to the store, as it writes the same 1.
void TriggerLock::UnLock() {
  prefs().setInt(Name, 1);
  for (const ObjectRef& o : RemoveWhenUnlocked)
    if (SceneObject* s = o.get()) engine().destroy(s);
}

// A gate with nothing stored reads as 0 and is locked; only the value 1 means open.
bool TriggerLock::isLocked() const { return prefs().getInt(Name, 0) != 1; }

void TriggerLock::onTriggerEnter(const Contact& c) {
  if (c.other && (c.other->compareTag(tags::Player) || c.other->compareTag(tags::PlayerCar))) ShowUI();
}

void TriggerLock::onTriggerExit(const Contact& c) {
  if (c.other && (c.other->compareTag(tags::Player) || c.other->compareTag(tags::PlayerCar))) HideUI();
}

void TriggerLock::ShowUI() {
  if (Text* t = NameDisplay.get()) t->text = Name;
  if (SceneObject* p = UIParent.get()) p->setActive(true);
  bool locked = isLocked();
  if (locked)
    if (Text* t = PriceDisplay.get()) t->text = std::to_string(price);
  if (SceneObject* l = LockedUI.get()) l->setActive(locked);
  // Replaces the button's calls rather than adding to them, so a button shared by several gates
  // acts for the gate shown last and repeated entries do not pile up calls.
  if (Button* btn = UnlockButton.get()) btn->onClick.calls = UnlockEvent.calls;
}

void TriggerLock::HideUI() {
  if (SceneObject* p = UIParent.get()) p->setActive(false);
}

void TriggerLock::TryUnlock() {
  // An open gate is never charged again, even if its button is still reachable.
  if (!isLocked()) {
    ShowUI();
    return;
  }
  Preferences& store = prefs();
  int balance = store.getInt(keys::TotalCoins, 0);
  // A balance equal to the price is enough. With a price of 2000, 1500 coins changes nothing in
  // the store, while 2500 leaves 500.
  if (balance < price) {
    if (GameController* gc = GameController::Instance.get()) gc->showLackCoinsDialog();
    else logWarning("TriggerLock ", Name, ": not enough coins (", balance, " of ", price, ")");
    return;
  }
  // The max keeps a negative price from adding coins.
  store.setInt(keys::TotalCoins, balance - std::max(price, 0));
  UnLock();
  // Runs after UnLock has stored the open state, so the refreshed panel hides `LockedUI`.
  ShowUI();
}

}  // namespace zelk

/*
 * Helpers for the menu components: each takes what the component has in its fields or in the
 * preferences and copes with an unset reference, an unknown scene name or an out-of-range number,
 * so callers need no checks of their own.
 */
#include "app/menu_steps.h"

#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/event_list.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "ui_anim/panel_switch.h"

namespace zelk {

bool backKeyWentDown(const Input& input) {
  return input.getKeyDown(Key::Back) || input.getKeyDown(Key::Escape) || input.getButtonDown("Back");
}

// The component and its operation are looked up by name at run time, so this code needs no
// SoundController header; an unset reference plays nothing.
void playClick(const ObjectRef& soundController) {
  if (SceneObject* o = soundController.get()) callOperation(*o, "SoundController", "ButtonClick", {});
}

void setShown(const ObjectRef& object, bool shown) {
  if (SceneObject* o = object.get()) showPanel(*o, shown);
}

std::string reachableScene(const std::string& wanted, const char* who) {
  Engine* e = Engine::current();
  // With no engine running there is no scene list to check against, so a non-empty name is
  // returned unchecked.
  if (!wanted.empty() && (!e || e->scenes().hasScene(wanted))) return wanted;
  if (wanted.empty())
    logError(who, ": no scene name set; going to \"", kMainMenuSceneName, "\"");
  else
    logError(who, ": scene \"", wanted, "\" is not in the scene list; going to \"", kMainMenuSceneName, "\"");
  return kMainMenuSceneName;
}

int storedChoice(const char* key, int lo, int hi, int fallback) {
  int v = prefs().getInt(key, fallback);
  // A missing key reads as `fallback`. The bad value is not overwritten: with 0..2, a stored 5 and
  // fallback 0, each call logs the error and returns 0.
  if (v >= lo && v <= hi) return v;
  logError("Stored \"", key, "\" ", v, " is outside ", lo, "..", hi, "; using ", fallback);
  return fallback;
}

}  // namespace zelk

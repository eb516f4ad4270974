#pragma once
// Small steps the menu components share: the back key, the scene's click sound, showing and
// hiding panels, and scene names that always lead somewhere.
#include <string>

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace zelk {

// True in the frame the back key (or Escape, or the "Back" virtual button) went down.
bool backKeyWentDown(const Input& input);

// Plays the scene's shared click sound through its SoundController object, when set.
void playClick(const ObjectRef& soundController);

// Shows or hides a panel; one with view animation events plays its show or hide animation (a
// hiding panel takes no input and goes off when the animation ends).
void setShown(const ObjectRef& object, bool shown);

// The scene a menu button or back key may open: `wanted` when it is a listed scene, otherwise
// "MainMenu" with an error naming `who` (an empty or unknown name would leave the player on a
// loading screen that never ends).
std::string reachableScene(const std::string& wanted, const char* who);

// A stored integer that must lie in lo..hi: read as-is when it does, otherwise an error naming
// the key is logged and `fallback` is returned.
int storedChoice(const char* key, int lo, int hi, int fallback);

}  // namespace zelk

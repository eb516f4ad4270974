#pragma once
// Small scenes for the catalogue tests and the probes they use: object state by path (inactive
// objects included), label text, the scene a button asked for.
#include <string>

#include "app/zelk_application.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "platform/ui/text.h"
#include "test_game.h"

namespace zelk::test {

inline bool shown(TestGame& game, const std::string& path) {
  SceneObject* o = game.findAny(path);
  return o && o->activeSelf();
}

inline std::string textOf(TestGame& game, const std::string& path) {
  SceneObject* o = game.findAny(path);
  Text* t = o ? o->getComponent<Text>() : nullptr;
  return t ? t->text : "<no label>";
}

inline std::string requestedScene(TestGame& game) { return game.store().getString(kSceneToLoadKey); }

}  // namespace zelk::test

/*
 * Handles the command-line tool that exports level start positions from a scene to an XML file, or
 * checks and lists such a file. runLevelsCommand picks the action by argument count and word.
 * Export starts an engine, loads the scene, collects its "Start" objects by path and saves them
 * through LevelContainer, while check only needs LevelContainer::Load. The exit code is 0 for
 * success, 1 for a failed action and 2 for wrong usage.
 */
#include "economy/levels_command.h"

#include <cstdio>
#include <map>
#include <string>

#include "economy/level_container.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"

namespace zelk {

namespace {
int usage() {
  std::fprintf(stderr, "usage: game levels export FILE [SCENE] | check FILE\n");
  return 2;
}

int exportLevels(const std::string& file, const std::string& scene) {
  Engine e;
  // Set before the modules are installed, so that they find the in-memory store from the start.
  e.setService<Preferences>(Preferences::inMemory());  // nothing of a player's store is touched
  e.installRegisteredModules();
  if (!e.scenes().loadSceneList() || !e.scenes().hasScene(scene)) {
    std::fprintf(stderr, "no scene \"%s\" in the scene list\n", scene.c_str());
    return 1;
  }
  if (!e.scenes().loadSceneNow(scene)) {
    std::fprintf(stderr, "scene \"%s\" does not load\n", scene.c_str());
    return 1;
  }
  std::map<std::string, SceneObject*> starts;
  e.visitObjects(true, [&](SceneObject& o) {
    if (o.name() == "Start") starts[o.path()] = &o;
    return true;
  });
  LevelContainer c;
  // Levels are looked up by number, so Level10 follows Level9, which the map's text order would
  // not give. The first gap ends the list: with Level0, Level1 and Level3 present, two levels are
  // exported. Difficulty is the number plus one, so Level0 gets 1.
  for (int i = 0;; ++i) {
    auto it = starts.find("Levels/Level" + std::to_string(i) + "/Start");
    if (it == starts.end()) break;
    c.Levels.push_back(Level{it->second->position(), i + 1});
  }
  if (c.Levels.empty()) {
    std::fprintf(stderr, "scene \"%s\" has no objects Levels/Level0/Start, ...\n", scene.c_str());
    return 1;
  }
  std::string error;
  if (!c.Save(file, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%zu level(s) of \"%s\" written to %s\n", c.Levels.size(), scene.c_str(), file.c_str());
  return 0;
}

int checkLevels(const std::string& file) {
  std::string error;
  auto c = LevelContainer::Load(file, &error);
  if (!c) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  for (size_t i = 0; i < c->Levels.size(); ++i) {
    const Level& l = c->Levels[i];
    std::printf("level %zu: start (%g, %g, %g), difficulty %d\n", i, double(l.StartPosition.x),
                double(l.StartPosition.y), double(l.StartPosition.z), l.DifficultyFactor);
  }
  std::printf("%zu level(s)\n", c->Levels.size());
  return 0;
}
}  // namespace

int runLevelsCommand(int argc, char** argv) {
  // The file name is argv[3], so check needs exactly four arguments. Export takes an optional
  // fifth, the scene, and uses "StuntLevels" without it.
  if (argc == 4 && std::string(argv[2]) == "check") return checkLevels(argv[3]);
  if ((argc == 4 || argc == 5) && std::string(argv[2]) == "export")
    return exportLevels(argv[3], argc == 5 ? argv[4] : "StuntLevels");
  return usage();
}

}  // namespace zelk

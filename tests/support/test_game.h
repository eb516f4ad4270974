#pragma once
// Test harness: an engine with a temporary data folder and preference store, the log captured,
// every component type registered, a fixed frame time and a seeded random source. Scenes come
// from JSON text or resource files; frames and seconds are stepped explicitly.
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/preferences.h"

namespace zelk::test {

class TestGame {
 public:
  explicit TestGame(uint64_t seed = 1, bool installModules = true);
  ~TestGame();

  Engine& engine() { return engine_; }
  Input& input() { return engine_.input(); }
  Preferences& store() { return *engine_.service<Preferences>(); }
  LogCapture& log() { return log_; }
  const std::string& dataDir() const { return dataDir_; }

  // Loads JSON scene text as the current scene (errors fail the calling test via the return).
  bool loadText(const std::string& json, std::string* errors = nullptr);
  bool loadScene(const std::string& name);  // by scene-list name, at once

  void step(int frames = 1);
  void stepSeconds(double seconds);  // real seconds at the fixed frame time
  double dt = 1.0 / 60.0;

  // Key pressed for the next frame; release() for the one after.
  void press(Key k) { engine_.input().queueKey(k, true); }
  void release(Key k) { engine_.input().queueKey(k, false); }
  void tap(Key k);  // down one frame, up the next (steps two frames)
  // Pointer press and release on a UI object by path, across two frames.
  void click(const std::string& path);

  SceneObject* find(const std::string& nameOrPath) { return engine_.find(nameOrPath); }
  // The object at a path, else the first object of that name; inactive ones too (find() sees
  // active objects only).
  SceneObject* findAny(const std::string& pathOrName);

 private:
  LogCapture log_;
  std::string dataDir_;
  Engine engine_;
};

}  // namespace zelk::test

#pragma once
// Scenes by name. The scene list (resources/scenes/scene_list.json) maps case-sensitive names to
// files; several names may share a file, and a resolver may pick the file at load time (the level
// scene depends on the chosen mode). Loads take effect at the end of the frame: the old scene's
// objects are destroyed, except those kept across scenes, and the new ones are created, enabled
// and started in the next frame. An unknown name logs an error and the current scene goes on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/scene_file.h"

namespace zelk {

class Engine;

// An asynchronous load: preparation is spread over frames (progress 0 to 0.9), then the scene
// is switched at the end of the frame in which it is ready (progress 1, done).
class SceneLoadOperation : public AsyncOperation {
 public:
  bool isDone() const override { return done_; }
  float progress() const override { return done_ ? 1.0f : 0.9f * prepared_.progress(); }
  bool allowSceneActivation = true;
  const std::string& sceneName() const { return name_; }
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  std::string name_;
  PreparedScene prepared_;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& e) : engine_(e) {}

  bool loadSceneList(const std::string& resourcePath = "scenes/scene_list.json");
  void addScene(const std::string& name, const std::string& file) { files_[name] = file; }
  // Chooses the file for a name at load time; return "" to use the list's file.
  void setResolver(std::function<std::string(const std::string& name)> r) { resolver_ = std::move(r); }
  bool hasScene(const std::string& name) const { return files_.count(name) > 0; }
  std::string fileFor(const std::string& name) const;
  std::vector<std::string> sceneNames() const;
  std::vector<std::string> sceneFiles() const;  // distinct files, for validation

  // At the end of this frame.
  void loadScene(const std::string& name);
  std::shared_ptr<SceneLoadOperation> loadSceneAsync(const std::string& name);
  // Load now (start-up and tests): false, with errors logged, when it fails.
  bool loadSceneNow(const std::string& name);

  const std::string& currentSceneName() const { return current_; }
  // The scene a run starts with ("first" in the scene list).
  const std::string& firstScene() const { return first_; }
  // For a scene that could not be opened from a screen that cannot go on by itself (a loading
  // scene): opens the first scene instead, so the player is never left waiting. False (logged)
  // when the first scene is the one that failed, or there is none.
  bool openFirstSceneInstead(const std::string& failed);
  // Whether `name` names a scene whose file exists (the file may still fail its check).
  bool canOpen(const std::string& name) const;
  bool loading() const { return !pendingName_.empty() || !async_.empty(); }

  void applyPending();  // frame phase 8

  // Objects of the loaded scene are created in this scene id.
  int currentSceneId() const;

 private:
  bool activate(const std::string& name, PreparedScene& prepared);

  Engine& engine_;
  std::map<std::string, std::string> files_;
  std::function<std::string(const std::string&)> resolver_;
  std::string current_;
  std::string first_;
  std::string pendingName_;
  std::vector<std::shared_ptr<SceneLoadOperation>> async_;
  int nextSceneId_ = 2;
};

}  // namespace zelk

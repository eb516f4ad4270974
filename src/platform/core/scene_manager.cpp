/*
 * Maps scene names to files and carries out scene switches. loadScene() and loadSceneAsync() queue
 * a request, and applyPending() later performs at most one switch per call; loadSceneNow()
 * bypasses the queue. Both routes end in activate(), which replaces the current scene only when
 * the prepared file has no errors, so a failed load leaves the running scene in place.
 */
#include "platform/core/scene_manager.h"

#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"

namespace zelk {
namespace {
std::string excerptName(const std::string& name) { return excerpt(name, 80); }
}  // namespace

// Adds to the names already known, replacing those that repeat. An entry that is not a string is
// logged and skipped, and the result is still true.
bool SceneManager::loadSceneList(const std::string& resourcePath) {
  auto text = Files::readResource(resourcePath);
  if (!text) {
    logError("Scene list \"", resourcePath, "\" not found");
    return false;
  }
  std::string problem;
  auto parsed = parseLimitedJson(*text, resourcePath, problem);
  if (!parsed) logError(problem);
  // A failed parse becomes a null document, which the shape check below rejects.
  nlohmann::json doc = parsed ? std::move(*parsed) : nlohmann::json();
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_object()) {
    logError(resourcePath, ": a scene list is {\"format\": 1, \"scenes\": {\"Name\": \"file.json\"}}");
    return false;
  }
  if (doc.contains("first") && doc["first"].is_string()) first_ = doc["first"].get<std::string>();
  for (auto it = doc["scenes"].begin(); it != doc["scenes"].end(); ++it) {
    if (!it.value().is_string()) {
      logError(resourcePath, ": scene \"", it.key(), "\" must name a file");
      continue;
    }
    files_[it.key()] = it.value().get<std::string>();
  }
  return true;
}

std::string SceneManager::fileFor(const std::string& name) const {
  auto it = files_.find(name);
  if (it == files_.end()) return "";
  // The resolver is asked only about listed names, and an empty answer falls back to the list's
  // file.
  if (resolver_) {
    std::string chosen = resolver_(name);
    if (!chosen.empty()) return chosen;
  }
  return it->second;
}

std::vector<std::string> SceneManager::sceneNames() const {
  std::vector<std::string> v;
  for (auto& [n, f] : files_) v.push_back(n);
  return v;
}

// The set removes duplicates and sorts. Files that only the resolver would choose are not
// included.
std::vector<std::string> SceneManager::sceneFiles() const {
  std::set<std::string> s;
  for (auto& [n, f] : files_) s.insert(f);
  return {s.begin(), s.end()};
}

void SceneManager::loadScene(const std::string& name) {
  if (!hasScene(name)) {
    logError("Scene '", excerptName(name), "' couldn't be loaded because it has not been added to the scene list");
    return;
  }
  // There is one slot, so a later request before the next applyPending() replaces this one.
  pendingName_ = name;
}

std::shared_ptr<SceneLoadOperation> SceneManager::loadSceneAsync(const std::string& name) {
  auto op = std::make_shared<SceneLoadOperation>();
  op->name_ = name;
  if (!hasScene(name)) {
    logError("Scene '", excerptName(name), "' couldn't be loaded because it has not been added to the scene list");
    op->failed_ = true;
    return op;  // never completes, as the current scene goes on
  }
  // The file is chosen and read now; parsing and checking happen in applyPending(). With
  // loadScene(), the resolver is not asked until the switch itself.
  op->prepared_.begin(fileFor(name), false);
  async_.push_back(op);
  return op;
}

bool SceneManager::loadSceneNow(const std::string& name) {
  if (!hasScene(name)) {
    logError("Scene '", excerptName(name), "' couldn't be loaded because it has not been added to the scene list");
    return false;
  }
  PreparedScene p;
  p.begin(fileFor(name), false);
  p.step();
  const bool opened = activate(name, p);
  p.releaseInBackground();
  return opened;
}

bool SceneManager::canOpen(const std::string& name) const {
  return hasScene(name) && Files::resourceExists(fileFor(name));
}

bool SceneManager::openFirstSceneInstead(const std::string& failed) {
  // Retrying the first scene after it has failed could repeat forever, so that case gives up.
  if (first_.empty() || failed == first_ || !hasScene(first_)) {
    logError("Scene \"", excerptName(failed), "\" cannot be opened and there is no other scene to go to");
    return false;
  }
  logError("Scene \"", excerptName(failed), "\" cannot be opened; opening \"", first_, "\" instead");
  // Only queued: true means the switch was requested, not that the first scene opened.
  loadScene(first_);
  return true;
}

int SceneManager::currentSceneId() const { return engine_.currentSceneId(); }

bool SceneManager::activate(const std::string& name, PreparedScene& prepared) {
  if (!prepared.ok()) {
    for (auto& e : prepared.errors()) logError(e);
    logError("Scene '", name, "' has errors and was not loaded");
    return false;
  }
  // The old scene goes only after the ok() test above, as there is no way back from here.
  engine_.destroyScene(engine_.currentSceneId());
  int id = nextSceneId_++;
  // Set before instantiate(), so a template instanced without a parent during it gets the new id.
  engine_.setCurrentSceneId(id);
  current_ = name;
  logInfo("Scene \"", name, "\" opens");  // the trail a playthrough or a bug report follows
  prepared.instantiate(engine_, id);
  return true;
}

void SceneManager::applyPending() {
  // Asynchronous loads advance one slice per frame; objects checked per slice:
  constexpr size_t kSlice = 4000;
  for (size_t i = 0; i < async_.size();) {
    // This copy of the shared pointer keeps the operation alive after it is erased from the queue.
    auto op = async_[i];
    // Each queued load gets its own slice. One with 9000 objects takes five calls: parse,
    // describe, then 4000, 4000 and 1000 objects; the fifth can also open it.
    if (!op->prepared_.done()) op->prepared_.step(kSlice);
    // A load whose activation is held back stays queued, fully prepared, until the flag is set.
    if (op->prepared_.done() && op->allowSceneActivation) {
      async_.erase(async_.begin() + long(i));
      if (activate(op->name_, op->prepared_)) op->done_ = true;
      else op->failed_ = true;
      op->prepared_.releaseInBackground();
      pendingName_.clear();  // the newest switch wins
      return;
    }
    ++i;
  }
  if (!pendingName_.empty()) {
    std::string name;
    // Emptied before loading, so a failed name is not retried and a request made while the scene
    // opens is kept for the next call.
    name.swap(pendingName_);
    loadSceneNow(name);
  }
}

}  // namespace zelk

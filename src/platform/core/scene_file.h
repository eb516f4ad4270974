#pragma once
// Scene and template files (JSON). A scene file:
//
//   { "format": 1,
//     "objects": [
//       { "name": "Canvas", "tag": "Untagged", "active": true,
//         "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//         "components": [ { "type": "Timer", "enabled": true, "Interval": 7,
//                           "TimerText": "Canvas/TimeLabel" } ],
//         "children": [ ... ] },
//       { "template": "templates/sedan.json", "name": "Sedan", "position": [0, 1, 0],
//         "overrides": { "": { "CarController": { "topSpeed": 120 } },
//                        "Body/Door": { "active": false } } } ] }
//
// A template file holds one object tree: { "format": 1, "template": { ...object... } }.
// References are object paths from the roots of the file that holds them: a scene's top-level
// objects, or a template's root object ("Sedan/Body/Door"). Overrides given in a scene resolve in
// the scene. Loading is all-or-nothing: every error names the file, the object path and the field,
// and nothing is created unless the whole file (with its templates) is valid. A reference a
// component's bind marks required must be set to an existing object (a required list: at least
// one entry, none null); a template may leave it for the instancing scene's overrides to set.
// Numbers must fit the field's type exactly; object names hold no "/". One load is bounded in
// text (json_limits.h) and in what it builds (objects, nesting, template files: scene_desc.h),
// so that no file can exhaust the stack, the memory or the time of a load.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelk {

class Engine;
class SceneObject;
struct SceneDesc;

constexpr int kSceneFormatVersion = 1;

struct SceneLoadResult {
  std::vector<SceneObject*> roots;
  std::vector<std::string> errors;
  bool ok() const { return errors.empty(); }
};

// A parsed and checked file, ready to be instantiated (possibly many times for templates).
class PreparedScene {
 public:
  PreparedScene();
  ~PreparedScene();
  PreparedScene(PreparedScene&&) noexcept;
  PreparedScene& operator=(PreparedScene&&) noexcept;

  // Step-wise preparation so an asynchronous load can spread the work over frames.
  // begin(): read and parse. Then step() until done(); progress() tells how far it got.
  void begin(const std::string& resourcePath, bool isTemplate);
  void beginFromText(const std::string& name, const std::string& text, bool isTemplate);
  bool step(size_t budget = SIZE_MAX);  // true when nothing is left to do
  bool done() const;
  float progress() const;
  const std::vector<std::string>& errors() const;
  bool ok() const { return done() && errors().empty(); }
  size_t objectCount() const;

  // Creates the objects (under `parent`, in scene `sceneId`) and puts them into the world.
  // Only valid when ok().
  std::vector<SceneObject*> instantiate(Engine& e, int sceneId, SceneObject* parent = nullptr) const;
  // Hands the parsed file and its description to BackgroundRelease once no more instances are
  // wanted; this object is then an empty, valid file (instancing it creates nothing).
  void releaseInBackground();

 private:
  std::unique_ptr<SceneDesc> d_;
};

// One-shot helpers.
SceneLoadResult loadSceneFile(Engine& e, const std::string& resourcePath, int sceneId);
SceneLoadResult loadSceneText(Engine& e, const std::string& name, const std::string& text, int sceneId);
// A template file instanced into the world; null (errors logged) when invalid.
SceneObject* instantiateTemplate(Engine& e, const std::string& resourcePath, SceneObject* parent = nullptr);
// Every error of one file (scene or template), without creating anything.
std::vector<std::string> validateFile(const std::string& resourcePath);
// The same for file text read elsewhere; `name` prefixes the messages.
std::vector<std::string> validateText(const std::string& name, const std::string& text);

}  // namespace zelk

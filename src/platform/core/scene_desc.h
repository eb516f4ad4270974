#pragma once
// The description a scene or template file is read into before anything is created: objects with
// their components and the JSON values of their fields, the scopes references resolve in, and
// the errors found. Shared by the reader (scene_builder.cpp), the path lookup (scene_paths.cpp)
// and the checker and instantiation (scene_file.cpp); nothing outside them includes it.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/math.h"
#include "platform/core/type_info.h"

namespace zelk {

// What one load (a scene with every template it instances) may hold. Text limits are in
// json_limits.h; these bound what the text builds.
struct SceneLoadLimits {
  static constexpr size_t kMaxObjects = 200000;      // the largest level scene makes about 3,000
  static constexpr size_t kMaxObjectDepth = 64;      // levels of children, counted through templates
  static constexpr size_t kMaxTemplateFiles = 1000;  // distinct template files per load
};

struct ObjDesc;

// Bumped by every rename, so that name indexes built before it are rebuilt.
extern uint64_t g_sceneNameEdits;

// One file as a load reads it (a scene, or one instance of a template): the file's name for
// messages and the roots against which the references written in it resolve.
struct Scope {
  std::string file;
  std::vector<ObjDesc*> roots;
  // Names of one level (the roots, or one object's children) as this scope sees them: the first
  // object of each name and how many share it. Built on first use so that resolving a path costs
  // the same in a scene of 10,000 objects as in one of ten; a level that grew or a rename since
  // makes it rebuild.
  struct LevelIndex {
    size_t size = 0;
    uint64_t edits = 0;
    std::unordered_map<std::string_view, std::pair<struct ObjDesc*, int>> byName;  // views of ObjDesc::names
  };
  mutable std::unordered_map<const void*, LevelIndex> levels;
};

// A field's value as a file gives it: a view into that file's parsed document.
struct FieldValue {
  const FieldInfo* info;
  const json* value;
  Scope* scope;  // the file that gives the value: its references resolve there
};

struct CompDesc {
  const TypeInfo* type;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

struct ObjDesc {
  std::string name;  // final name of the created object
  // The name each file knows the object by: its own file's first, then renames by the files
  // that instance it. References resolve with the name their own file uses.
  std::vector<std::pair<const Scope*, std::string>> names;
  std::string tag = "Untagged";
  bool active = true;
  Vec3 position;
  Quat rotation;
  Vec3 scale = Vec3::one();
  const Scope* scope = nullptr;  // the file whose entry made the object
  size_t index = SIZE_MAX;       // position in SceneDesc::flat
  ObjDesc* parent = nullptr;
  std::vector<CompDesc> comps;
  std::vector<std::unique_ptr<ObjDesc>> children;

  std::string path() const { return parent ? parent->path() + "/" + name : name; }
  const std::string& nameIn(const Scope* scope) const {
    for (auto& [s, n] : names)
      if (s == scope) return n;
    return names.empty() ? name : names.front().second;
  }
  void rename(const Scope* scope, const std::string& n) {
    ++g_sceneNameEdits;
    name = n;
    for (auto& [s, old] : names)
      if (s == scope) {
        old = n;
        return;
      }
    names.emplace_back(scope, n);
  }
};

struct SceneDesc {
  // Template documents parsed in this load, by resource path: a template instanced many times
  // is read once.
  std::unordered_map<std::string, std::shared_ptr<nlohmann::json>> templateDocs;
  size_t objectsBuilt = 0;
  std::string file;
  bool isTemplate = false;
  std::vector<std::shared_ptr<json>> docs;
  std::vector<std::unique_ptr<Scope>> scopes;
  std::vector<std::unique_ptr<ObjDesc>> roots;
  std::vector<std::string> errors;
  std::vector<ObjDesc*> flat;
  size_t checked = 0;
  int stage = 0;  // 0 parse, 1 build, 2 check, 3 done
  std::string text;

  void error(const std::string& file, const std::string& where, const std::string& msg) {
    errors.push_back(file + ": " + (where.empty() ? "" : where + ": ") + msg);
  }
};

// ----- Paths (scene_paths.cpp) -----

// The object a reference names, seen from `scope`; null with `why` when there is none or the
// path is ambiguous.
ObjDesc* resolvePath(const Scope& scope, std::string_view path, std::string& why);
// The object at `rel` below `root` as the instancing file `seenFrom` names it ("" is the root).
ObjDesc* findInSubtree(ObjDesc& root, const std::string& rel, const Scope* seenFrom);

// ----- Reading (scene_builder.cpp) -----

// Parses `text` within the limits; null (with the error recorded) when it is no scene file.
std::shared_ptr<nlohmann::json> parseSceneDocument(SceneDesc& d, const std::string& file, const std::string& text);
// Builds d.roots from the document parsed first.
void buildDescription(SceneDesc& d);

}  // namespace zelk

/*
 * Turns slash-separated name paths into object descriptions, one level at a time, with names read
 * as the scope sees them. resolvePath walks down from the scope's roots through lookUpName, which
 * keeps a name index per level inside the scope, and explains a missing or ambiguous name in
 * `why`. findInSubtree scans the children without an index and takes the first match.
 */
#include "platform/core/scene_desc.h"

namespace zelk {

uint64_t g_sceneNameEdits = 0;

namespace {
// The objects named `part` on one level of a scope: the first of them and how many there are.
template <class Level, class Get>
std::pair<ObjDesc*, int> lookUpName(const Scope& scope, const void* key, const Level& level, Get get,
                                    std::string_view part) {
  Scope::LevelIndex& index = scope.levels[key];
  // A rename leaves the level's size alone, so only g_sceneNameEdits reveals it; without that
  // count the index would go on answering with old names.
  if (index.size != level.size() || index.edits != g_sceneNameEdits) {
    index.byName.clear();
    for (auto& entry : level) {
      ObjDesc* d = get(entry);
      auto [it, fresh] = index.byName.try_emplace(d->nameIn(&scope), d, 0);
      // try_emplace keeps the first object, with a count starting at 0: two objects named "Door"
      // end as the first one with 2.
      ++it->second.second;
    }
    index.size = level.size();
    index.edits = g_sceneNameEdits;
  }
  auto it = index.byName.find(part);
  return it == index.byName.end() ? std::pair<ObjDesc*, int>{nullptr, 0} : it->second;
}
}  // namespace

ObjDesc* resolvePath(const Scope& scope, std::string_view path, std::string& why) {
  if (!path.empty() && path[0] == '/') path.remove_prefix(1);
  if (path.empty()) {
    why = "empty object path";
    return nullptr;
  }
  ObjDesc* cur = nullptr;
  size_t start = 0;
  // `<=` makes a trailing slash count as an empty last name: for "A/" start becomes 2, the size,
  // and a child named "" is looked up.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    auto [found, matches] =
        cur ? lookUpName(
                  scope, cur, cur->children, [](const std::unique_ptr<ObjDesc>& c) { return c.get(); }, part)
            : lookUpName(
                  scope, &scope.roots, scope.roots, [](ObjDesc* d) { return d; }, part);
    if (!found) {
      why = "no object at path \"" + std::string(path) + "\"";
      return nullptr;
    }
    if (matches > 1) {
      why = "object path \"" + std::string(path) + "\" is ambiguous (" + std::to_string(matches) +
            " objects named \"" + std::string(part) + "\")";
      return nullptr;
    }
    cur = found;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return cur;
}

// Override paths name objects inside a template as the instancing file sees them.
ObjDesc* findInSubtree(ObjDesc& root, const std::string& rel, const Scope* seenFrom) {
  ObjDesc* cur = &root;
  size_t start = 0;
  // An empty `rel` gives the root itself, and a trailing slash is ignored because the loop ends
  // once start reaches the size.
  while (cur && start < rel.size()) {
    size_t slash = rel.find('/', start);
    std::string part = rel.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    ObjDesc* next = nullptr;
    for (auto& c : cur->children)
      if (c->nameIn(seenFrom) == part) {
        next = c.get();
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return cur;
}

}  // namespace zelk

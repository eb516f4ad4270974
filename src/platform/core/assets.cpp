/*
 * Keeps one process-wide cache keyed by asset type and path, filled through the loader registered
 * for the type. A request tries the cache first and then the loader; a failed load is not stored,
 * so the same path is tried again next time.
 */
#include "platform/core/assets.h"

#include "platform/core/log.h"

namespace zelk {
namespace {
// The type is part of the key, so one path can hold assets of different types side by side.
std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& cache() {
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> c;
  return c;
}
}  // namespace

std::map<std::type_index, Assets::Loader>& Assets::loaders() {
  static std::map<std::type_index, Loader> l;
  return l;
}

std::shared_ptr<Asset> Assets::loadAny(std::type_index type, const std::string& path, std::string* error) {
  auto key = std::make_pair(type, path);
  if (auto it = cache().find(key); it != cache().end()) return it->second;
  std::string err;
  std::shared_ptr<Asset> a;
  auto l = loaders().find(type);
  if (l == loaders().end()) {
    err = "no loader for this kind of asset";
  } else {
    a = l->second(path, err);
    if (!a && err.empty()) err = "could not be loaded";
  }
  if (!a) {
    if (error) *error = err;
    else logError("Asset \"", path, "\": ", err);
    return nullptr;
  }
  a->setPath(path);
  cache()[key] = a;
  return a;
}

void Assets::put(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset) {
  if (asset) asset->setPath(path);
  cache()[{type, path}] = std::move(asset);
}

void Assets::clearCache() { cache().clear(); }

}  // namespace zelk

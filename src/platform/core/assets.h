#pragma once
// Assets: data loaded from packaged resources by path (materials, sounds, fonts, settings assets)
// and shared by everyone who names the same path. Each asset type registers a loader; a failed
// load logs one error and yields no asset.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace zelk {

class Asset {
 public:
  virtual ~Asset() = default;
  const std::string& path() const { return path_; }
  void setPath(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

class Assets {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string& error)>;

  template <class T>
  static void registerLoader(Loader loader) { loaders()[typeid(T)] = std::move(loader); }

  // The shared instance of the asset at `path` (loaded on first use), or null after logging.
  template <class T>
  static std::shared_ptr<T> load(const std::string& path) {
    return std::static_pointer_cast<T>(loadAny(typeid(T), path, nullptr));
  }
  // Same, but the error goes to `error` instead of the log (scene validation).
  static std::shared_ptr<Asset> loadAny(std::type_index type, const std::string& path, std::string* error);
  // Registers an asset made in code under a path, replacing what was cached there.
  static void put(std::type_index type, const std::string& path, std::shared_ptr<Asset> asset);
  static void clearCache();

 private:
  static std::map<std::type_index, Loader>& loaders();
};

// A field naming an asset by resource path.
template <class T>
struct AssetRef {
  std::string path;
  std::shared_ptr<T> asset;
  T* get() const { return asset.get(); }
  T* operator->() const { return asset.get(); }
  explicit operator bool() const { return asset != nullptr; }
};

}  // namespace zelk

/*
 * Turns the JSON value of a picture field into a texture reference.
 */
#include "platform/ui/sprite.h"

#include <mutex>
#include <set>

#include "platform/core/log.h"

namespace zelk::detail {

bool readSpriteTexture(AssetRef<Texture>* d, const json& v, FieldReadContext& ctx) {
  if (v.is_null()) {
    // The target may be null; the value is then still checked and loaded, but nothing is stored.
    if (d) *d = {};
    return true;
  }
  if (!v.is_string()) return wrongType(ctx, "picture path", v);
  const std::string path = v.get<std::string>();
  std::string error;
  auto asset = std::static_pointer_cast<Texture>(Assets::loadAny(typeid(Texture), path, &error));
  if (!asset) {
    static std::mutex mu;
    static std::set<std::string> reported;
    // Guards the set shared by all calls.
    std::lock_guard<std::mutex> lock(mu);
    if (reported.insert(path).second) logError("Picture not loaded: ", path, " (", error, ")");
  }
  // The path is kept even when loading failed.
  if (d) *d = AssetRef<Texture>{path, std::move(asset)};
  return true;
}

}  // namespace zelk::detail

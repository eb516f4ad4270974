/*
 * Creates render targets, either directly from code or from small JSON resources, and holds the
 * one currently active. The loader reports bad input through `error` and a null result, while
 * create() raises sides below 1 to 1.
 */
#include "platform/render/render_texture.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/files.h"

namespace zelk {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height, int depthBits) {
  auto t = std::make_shared<RenderTexture>();
  // GLES 3.0 guarantees 2048; larger captures are the caller's choice and the GPU may refuse.
  t->width = std::max(1, width);
  t->height = std::max(1, height);
  t->depthBits = depthBits;
  return t;
}

std::shared_ptr<RenderTexture>& RenderTexture::active() {
  // One value for the whole process, null at first; callers get a reference and can replace it.
  static std::shared_ptr<RenderTexture> a;
  return a;
}

void RenderTexture::registerLoader() {
  Assets::registerLoader<RenderTexture>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto text = Files::readResource(path);
    if (!text) {
      error = "file not found in the resources";
      return nullptr;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    // Parsing without exceptions marks bad text as discarded. The object test must come before
    // value(), which throws on other types; a missing side reads as null and fails the integer
    // test, as does 512.0.
    if (j.is_discarded() || !j.is_object() || !j.value("width", nlohmann::json()).is_number_integer() ||
        !j.value("height", nlohmann::json()).is_number_integer()) {
      error = "a render target is {\"width\": W, \"height\": H, \"depth\": 24}";
      return nullptr;
    }
    int w = j["width"].get<int>(), h = j["height"].get<int>();
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
      error = "render target size must be 1..8192";
      return nullptr;
    }
    return create(w, h, j.value("depth", 24));
  });
}

}  // namespace zelk

/*
 * Turns encoded pictures into RGBA8 textures and samples them on the CPU. The loader registered
 * here reads the resource's bytes and passes them to decode, which ends in fromPixels, where the
 * buffer is made to match the size.
 */
#include "platform/render/texture.h"

#include <algorithm>

#include "platform/core/files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace zelk {

std::shared_ptr<Texture> Texture::fromPixels(int w, int h, std::vector<uint8_t> rgba) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->pixels = std::move(rgba);
  // Short input is padded with zeros and long input cut, so pixel() can index by width and height
  // alone.
  t->pixels.resize(size_t(std::max(0, w)) * size_t(std::max(0, h)) * 4);
  return t;
}

std::shared_ptr<Texture> Texture::decode(const std::string& bytes, std::string& error) {
  int w = 0, h = 0, n = 0;
  // The final 4 asks for four channels whatever the file holds; n receives the file's own count.
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), int(bytes.size()), &w, &h,
                                        &n, 4);
  if (!data) {
    error = std::string("not a PNG or JPEG picture (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
  stbi_image_free(data);
  return fromPixels(w, h, std::move(px));
}

Color Texture::pixel(int x, int y) const {
  if (width <= 0 || height <= 0) return Color::clear();
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // At width 4, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::registerLoader() {
  Assets::registerLoader<Texture>([](const std::string& path, std::string& error) -> std::shared_ptr<Asset> {
    auto bytes = Files::readResource(path);
    if (!bytes) {
      error = "file not found in the resources";
      return nullptr;
    }
    return decode(*bytes, error);
  });
}

}  // namespace zelk

/*
 * Turns a texture's pixels into PNG bytes in memory, and can write them to disk. An empty string
 * is the encoder's one sign of failure, which writePng logs and returns as false.
 */
#include "platform/render/png.h"

#include <filesystem>

#include "platform/core/files.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace zelk {

std::string encodePng(const Texture& t, bool withAlpha) {
  std::string out;
  // The product is taken in size_t so that large sides do not overflow int; a short pixel buffer
  // is refused before anything reads past its end.
  if (t.width <= 0 || t.height <= 0 || t.pixels.size() < size_t(t.width) * size_t(t.height) * 4) return out;
  std::vector<uint8_t> rgb;
  const uint8_t* data = t.pixels.data();
  int comp = 4;
  if (!withAlpha) {
    rgb.resize(size_t(t.width) * size_t(t.height) * 3);
    for (size_t i = 0, n = size_t(t.width) * size_t(t.height); i < n; ++i)
      for (int c = 0; c < 3; ++c) rgb[i * 3 + size_t(c)] = t.pixels[i * 4 + size_t(c)];
    data = rgb.data();
    comp = 3;
  }
  // The encoder hands its output to the callback, which appends to `out`; if it fails, `out` stays
  // empty.
  stbi_write_png_to_func(
      [](void* ctx, void* bytes, int size) { static_cast<std::string*>(ctx)->append(static_cast<char*>(bytes), size_t(size)); },
      &out, t.width, t.height, comp, data, t.width * comp);
  return out;
}

bool writePng(const Texture& t, const std::string& path, bool withAlpha) {
  std::string bytes = encodePng(t, withAlpha);
  if (bytes.empty()) {
    logError("Cannot encode a ", t.width, "x", t.height, " picture as PNG for \"", path, "\"");
    return false;
  }
  std::filesystem::path p(path);
  std::string full = p.is_absolute() ? path : Files::dataPath(path);
  return Files::writeFileAtomic(full, bytes);  // logs why it failed
}

}  // namespace zelk

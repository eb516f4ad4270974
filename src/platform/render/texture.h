#pragma once
// Textures: RGBA8 pictures loaded from PNG/JPEG resources (or made in code, or downloaded). The
// pixels stay on the CPU side (the UI's alpha hit test reads them); the renderer uploads them to
// the GPU on first use and again after `markDirty()`.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/render/gpu_resource.h"

namespace zelk {

class Texture : public Asset {
 public:
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // RGBA8, row 0 at the top
  uint64_t version = 1;         // grows on every change; the renderer re-uploads when it moves
  GpuResourceId gpuId;

  static std::shared_ptr<Texture> fromPixels(int w, int h, std::vector<uint8_t> rgba);
  // Decodes PNG/JPEG bytes; null with `error` set when they are not a picture.
  static std::shared_ptr<Texture> decode(const std::string& bytes, std::string& error);
  Color pixel(int x, int y) const;  // clamped to the edges; transparent when empty
  void markDirty() { ++version; }

  static void registerLoader();
};

}  // namespace zelk

#pragma once
// Off-screen render targets: a camera whose `targetTexture` is set draws into one instead of the
// screen; its pixels are read back with Renderer::readPixels. Made in code (create) or loaded
// from a JSON resource {"width": 256, "height": 256, "depth": 24}.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/assets.h"
#include "platform/render/gpu_resource.h"

namespace zelk {

class RenderTexture : public Asset {
 public:
  int width = 256, height = 256;
  int depthBits = 24;  // 0, 16 or 24
  GpuResourceId gpuId;
  // Without a GPU the null renderer keeps the target's content here (RGBA8, row 0 at the top).
  std::vector<uint8_t> cpuPixels;

  static std::shared_ptr<RenderTexture> create(int width, int height, int depthBits = 24);

  // The target that whole-screen draws and reads use when no other is named (null: the screen).
  static std::shared_ptr<RenderTexture>& active();

  static void registerLoader();
};

}  // namespace zelk

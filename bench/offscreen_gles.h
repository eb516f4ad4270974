#pragma once
// The GLES 3.0 backend on SDL's offscreen driver, for benchmarks that draw real frames headless.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/render/gl_backend.h"

namespace zelk::bench {

// Opens `window` offscreen and creates the backend on its context; null (with the reason on
// stderr, prefixed by `program`) when the machine has no offscreen GLES 3.0 context.
inline std::shared_ptr<RenderBackend> openOffscreenGles(const char* program, Window& window) {
  WindowConfig config;
  config.offscreen = true;
  std::string error;
  if (!window.open(config, error)) {
    std::fprintf(stderr, "%s: no offscreen GLES 3.0 context: %s\n", program, error.c_str());
    return nullptr;
  }
  std::shared_ptr<RenderBackend> gles = createGlesBackend(error);
  if (!gles) std::fprintf(stderr, "%s: %s\n", program, error.c_str());
  return gles;
}

}  // namespace zelk::bench

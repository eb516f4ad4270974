#pragma once
// The OpenGL ES 3.0 backend of the renderer. The window layer makes a GLES 3.0 context current,
// creates the backend and installs it with Renderer::setBackend; it must uninstall it (and so free
// every GPU object) before the context goes away.
//
// Material properties read: "_Color" (multiplies the texture; alpha below 1 blends), "_MainTex"
// (texture path), "_MainTex_ST" (colour used as tiling x, y and offset x, y), "_EmissionColor",
// "_Cull" (0 draws both faces); shader "unlit" skips lighting. Sky materials: see RenderSettings.
#include <memory>
#include <string>

#include "platform/render/renderer.h"

namespace zelk {

// Needs a current context; null with `error` set when a program cannot be built.
std::shared_ptr<RenderBackend> createGlesBackend(std::string& error);

}  // namespace zelk

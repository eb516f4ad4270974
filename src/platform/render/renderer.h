#pragma once
// The renderer facade. One backend is active: the null backend (headless: components exist and
// simulate, nothing is drawn) until the window layer installs the OpenGL ES backend.
//
// Frame (phase 7 of the engine frame): every enabled camera with a target texture, then every
// screen camera, in order of depth; each clears as its clearFlags say, draws the sky, the opaque
// meshes (static renderers sharing mesh and material as one instanced draw), the particles. At a
// quality level whose render scale is below 1 the screen cameras draw into a smaller target that
// is then stretched over the screen. Then the UI draw list over everything, in screen pixels,
// alpha blended. Pending screen captures are read back last.
#include <functional>
#include <memory>
#include <string>

namespace zelk {

class Engine;
class Camera;
class RenderTexture;
class Texture;
class UiDrawList;

struct RenderStats {
  int drawCalls = 0;       // GL draw calls of the last frame, UI included
  int triangles = 0;
  int instancedObjects = 0;  // renderers drawn inside an instanced batch
  // Pixels the screen cameras drew the 3D scene at: the screen's size, or less at a render scale
  // below 1 (QualityProfile::renderScale).
  int sceneWidth = 0, sceneHeight = 0;
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual const char* name() const = 0;
  virtual bool drawsPixels() const = 0;
  virtual void renderFrame(Engine& e) = 0;
  virtual void renderCamera(Engine& e, Camera& c) = 0;
  // Draws the UI list over a target (null: the screen), its pixels scaled by `scale`.
  virtual void renderOverlay(Engine& e, RenderTexture* target, float scale) {}
  // RGBA8 pixels of a target (null: the screen's last frame), row 0 at the top, into `out`.
  virtual bool readPixels(const RenderTexture* source, Texture& out) = 0;
  virtual RenderStats stats() const = 0;
};

class Renderer {
 public:
  static RenderBackend& backend();
  // Installs a backend (null: back to the null backend).
  static void setBackend(std::shared_ptr<RenderBackend> b);
  static RenderStats stats() { return backend().stats(); }

  static bool readPixels(const RenderTexture* source, Texture& out) { return backend().readPixels(source, out); }
  // True for a run that shows nothing (the headless game, benchmarks): it has no overlay list
  // service. Work that only changes what is drawn may then be left out.
  static bool drawsNothing(const Engine& e);
  static bool readScreen(Texture& out) { return readPixels(nullptr, out); }

  // Where the UI's list for this frame comes from: the engine's UiDrawList service unless the
  // UI layer sets a source.
  using OverlaySource = std::function<const UiDrawList*(Engine&)>;
  static void setOverlaySource(OverlaySource s);
  static const UiDrawList* overlay(Engine& e);

  // Saves the next rendered screen as PNG at `superSize` times the screen size. Without a GPU
  // the file shows the main camera's clear colour.
  static void captureScreenshot(const std::string& path, int superSize = 1);
  // Writes pending captures; called by backends at the end of a frame.
  static void writePendingCaptures(Engine& e);
};

// Fills `out` with the colour a camera clears to (its background, or the sky's horizon colour)
// at the given size: what the null backend shows.
void fillWithClearColor(const Camera& c, int width, int height, Texture& out);

}  // namespace zelk

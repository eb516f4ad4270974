/*
 * Routes rendering calls to the one active backend and supplies a null one that stands in while no
 * other is installed. Backend, overlay source and capture queue live in function-local statics, so
 * every Engine shares them and they are built on first use. A capture request is only queued; the
 * backend's renderFrame has to call writePendingCaptures, which reads the picture back through
 * that same backend and writes the PNG.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/png.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"
#include "platform/render/ui_draw_list.h"

namespace zelk {

namespace {

// Headless: nothing is drawn; render targets hold their camera's clear colour so read-backs and
// captures still produce well-formed pictures.
class NullBackend : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  bool drawsPixels() const override { return false; }
  void renderFrame(Engine& e) override {
    for (Camera* c : Camera::allCameras())
      if (c->targetTexture) renderCamera(e, *c);
    Renderer::writePendingCaptures(e);
  }
  void renderCamera(Engine&, Camera& c) override {
    RenderTexture* rt = c.targetTexture.get();
    // Cameras that clear only depth or nothing leave the target's earlier pixels as they were.
    if (!rt || c.clearFlags == CameraClear::Depth || c.clearFlags == CameraClear::Nothing) return;
    Texture t;
    fillWithClearColor(c, rt->width, rt->height, t);
    rt->cpuPixels = std::move(t.pixels);
  }
  bool readPixels(const RenderTexture* source, Texture& out) override {
    if (!source) {
      Camera* main = Camera::main();
      if (main) fillWithClearColor(*main, Screen::width(), Screen::height(), out);
      else out = *Texture::fromPixels(Screen::width(), Screen::height(), {});
      out.markDirty();
      return true;
    }
    out.width = source->width;
    out.height = source->height;
    out.pixels = source->cpuPixels;
    // A target no camera has cleared yet has no pixels; the resize pads with zeros up to the full
    // size, so 256 x 256 gives 262144 bytes.
    out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
    out.markDirty();
    return true;
  }
  RenderStats stats() const override { return {}; }
};

std::shared_ptr<RenderBackend>& nullBackend() {
  static std::shared_ptr<RenderBackend> b = std::make_shared<NullBackend>();
  return b;
}

std::shared_ptr<RenderBackend>& activeBackend() {
  static std::shared_ptr<RenderBackend> b = nullBackend();
  return b;
}

Renderer::OverlaySource& overlaySource() {
  static Renderer::OverlaySource s;
  return s;
}

struct PendingCapture {
  std::string path;
  int superSize;
};
std::vector<PendingCapture>& pendingCaptures() {
  static std::vector<PendingCapture> p;
  return p;
}

uint8_t toByte(float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

RenderBackend& Renderer::backend() { return *activeBackend(); }

void Renderer::setBackend(std::shared_ptr<RenderBackend> b) { activeBackend() = b ? std::move(b) : nullBackend(); }

void Renderer::setOverlaySource(OverlaySource s) { overlaySource() = std::move(s); }

const UiDrawList* Renderer::overlay(Engine& e) {
  // A source that is set has the final word: a null from it is returned and does not fall back to
  // the service.
  if (overlaySource()) return overlaySource()(e);
  return e.service<UiDrawList>();
}

bool Renderer::drawsNothing(const Engine& e) { return e.service<UiDrawList>() == nullptr; }

void Renderer::captureScreenshot(const std::string& path, int superSize) {
  pendingCaptures().push_back({path, std::clamp(superSize, 1, 16)});
}

void Renderer::writePendingCaptures(Engine& e) {
  if (pendingCaptures().empty()) return;
  // The queue is emptied before the work starts, so the loop walks a list that no new request can
  // grow, and each request is tried once, even when it fails.
  auto pending = std::move(pendingCaptures());
  pendingCaptures().clear();
  for (auto& p : pending) {
    Texture shot;
    bool ok = false;
    if (p.superSize == 1) {
      ok = readScreen(shot);
    } else {
      // Larger than the screen: every screen camera once more into a big target.
      auto big = RenderTexture::create(Screen::width() * p.superSize, Screen::height() * p.superSize);
      // Only cameras without a target are borrowed, so giving them an empty target afterwards
      // restores them. On an 800 x 600 screen a superSize of 2 draws into 1600 x 1200, with the
      // overlay scaled by 2 on top.
      for (Camera* c : Camera::allCameras()) {
        if (c->targetTexture) continue;
        c->targetTexture = {"", big};
        backend().renderCamera(e, *c);
        c->targetTexture = {};
      }
      backend().renderOverlay(e, big.get(), float(p.superSize));
      ok = readPixels(big.get(), shot);
    }
    if (!ok) logError("Screen capture \"", p.path, "\" failed: the frame could not be read back");
    else writePng(shot, p.path, false);
  }
}

void fillWithClearColor(const Camera& c, int width, int height, Texture& out) {
  Color col = c.backgroundColor;
  if (c.clearFlags == CameraClear::Skybox) {
    if (auto& sky = RenderSettings::skybox()) col = sky->getColor("_HorizonColor", sky->getColor("_SkyColor", col));
  }
  // Negative sizes become 0, which leaves the picture empty and the loop below without a pass.
  out.width = std::max(0, width);
  out.height = std::max(0, height);
  out.pixels.resize(size_t(out.width) * size_t(out.height) * 4);
  uint8_t px[4] = {toByte(col.r), toByte(col.g), toByte(col.b), toByte(col.a)};
  for (size_t i = 0; i < out.pixels.size(); i += 4) std::copy(px, px + 4, &out.pixels[i]);
  out.markDirty();
}

}  // namespace zelk

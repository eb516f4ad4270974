#include "platform/app/window_runner.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/app/app.h"
#include "platform/app/window.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/render/gl_backend.h"
#include "platform/render/png.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

namespace zelk {

namespace {

// The log echoes to stderr in the game, so the message reaches the terminal and any --log file.
int fail(const std::string& message) {
  logError(message);
  return 1;
}

// Reads the frame just rendered (before the swap) into a PNG file; paths are the caller's own,
// relative to the working folder.
bool saveScreen(const std::string& path) {
  Texture shot;
  if (!Renderer::readScreen(shot)) return false;
  std::error_code ec;
  std::string full = std::filesystem::absolute(path, ec).string();
  return writePng(shot, ec ? path : full, false);
}

// Uninstalls the GL backend (freeing its GPU objects) while the context still exists.
struct BackendGuard {
  ~BackendGuard() { Renderer::setBackend(nullptr); }
};

}  // namespace

int runWindowed(Engine& e, const AppOptions& o) {
  WindowConfig config;
  config.width = o.width;
  config.height = o.height;
  config.fullscreen = o.fullscreen;
  config.offscreen = o.offscreen;
  Window window;
  std::string error;
  if (!window.initVideo(config, error)) {
    if (o.offscreen) return fail("cannot render offscreen: " + error);
    logInfo("No window (", error, "): running headless");
    if (!prepareEngine(e, o)) return 1;
    return runHeadless(e, o);
  }
  if (!window.open(config, error)) return fail("cannot open the game window: " + error);
  BackendGuard guard;
  auto backend = createGlesBackend(error);
  if (!backend) return fail("cannot render: " + error);
  Renderer::setBackend(backend);
  if (!prepareEngine(e, o)) return 1;

  const bool fixedStep = o.offscreen || o.dtGiven;
  long frames = o.frames;
  if (o.seconds >= 0) frames = fixedStep ? long(o.seconds / o.dt + 0.5) : -1;
  if (o.offscreen && frames < 0) frames = long(5.0 / o.dt + 0.5);  // as long as the headless demo run
  double wallLimit = !fixedStep && o.seconds >= 0 ? o.seconds : -1;

  bool captured = false;
  auto capture = [&] {
    captured = true;
    if (!saveScreen(o.screenshot)) return false;
    logInfo("Screenshot written to \"", o.screenshot, "\"");
    return true;
  };
  bool shotFailed = false;
  const double ticks = double(SDL_GetPerformanceFrequency());
  Uint64 start = SDL_GetPerformanceCounter(), last = start;
  for (long i = 0; frames < 0 || i < frames; ++i) {
    window.pumpEvents();
    if (window.quitRequested()) e.requestQuit(e.exitCode());
    if (e.quitRequested()) break;
    // In the background the game clock stands still; frames resume without the time spent there.
    while (!o.offscreen && !window.active() && !window.quitRequested()) {
      window.pumpEvents(100);
      last = SDL_GetPerformanceCounter();
    }
    if (window.quitRequested()) {
      e.requestQuit(e.exitCode());
      break;
    }
    Uint64 now = SDL_GetPerformanceCounter();
    double dt = fixedStep ? o.dt : double(now - last) / ticks;
    last = now;
    e.runFrame(dt);
    bool lastFrame = (frames >= 0 && i + 1 >= frames) || e.quitRequested() ||
                     (wallLimit >= 0 && double(now - start) / ticks >= wallLimit);
    if (lastFrame && !o.screenshot.empty()) shotFailed = !capture();
    window.setSyncCount(e.time().vSyncCount());
    window.swap();
    if (lastFrame) break;
    // A target frame rate paces the loop only without vertical sync, as on the phones. Where the
    // driver refuses the sync asked for, 60 frames per second stand in for the display's refresh
    // instead of spinning as fast as the machine can.
    int fps = e.time().targetFrameRate();
    bool synced = e.time().vSyncCount() != 0 && window.syncApplied();
    if (e.time().vSyncCount() != 0 && !window.syncApplied()) fps = fps > 0 ? fps : 60;
    if (!o.offscreen && fps > 0 && !synced) {
      double spent = double(SDL_GetPerformanceCounter() - now) / ticks, budget = 1.0 / fps;
      if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000.0));
    }
  }
  if (!o.screenshot.empty() && !captured) {
    e.runFrame(0);  // the window was closed: draw the final state once more to capture it
    shotFailed = !capture();
  }
  if (o.offscreen) {
    RenderStats st = Renderer::stats();
    logInfo("Last frame: ", st.drawCalls, " draw calls, ", st.triangles, " triangles, ", st.instancedObjects,
            " objects drawn instanced, the 3D scene at ", st.sceneWidth, "x", st.sceneHeight, " pixels");
  }
  if (shotFailed) return fail("the screenshot \"" + o.screenshot + "\" could not be written");
  return e.exitCode();
}

}  // namespace zelk

/*
 * Opens the SDL window with its OpenGL ES context, turns SDL events into the quit, focus and
 * minimised flags, and sets the frame swap and vertical sync. open() starts the video subsystem
 * through initVideo(), and close() takes down whatever of context, window and subsystem exists, so
 * failed starts and the destructor share it. Sizes take one path: updateSizes() reads them back
 * from SDL and passes the pixel size to Screen after opening, after a size event and after a full
 * screen switch.
 */
#include "platform/app/window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/app/window_events.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"

namespace zelk {

Window::~Window() { close(); }

bool Window::initVideo(const WindowConfig& config, std::string& error) {
  // Once video runs, a later call returns here and its config has no effect on the driver.
  if (videoStarted_) return true;
  // An SDL_VIDEODRIVER in the environment still wins, as SDL users expect.
  if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL video could not start: ") + SDL_GetError();
    return false;
  }
  // Set before the driver check below, because close() quits the subsystem only when this flag is
  // true.
  videoStarted_ = true;
  // SDL falls back to its invisible drivers when no display answers; a player's window must not.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  // An invisible driver passes only when the config wants offscreen or the environment names that
  // same driver: with SDL_VIDEODRIVER=dummy "dummy" is accepted, with the variable unset it is an
  // error.
  if (!config.offscreen && (driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display answered (only SDL's " + driver + " driver started)";
    close();
    return false;
  }
  return true;
}

bool Window::open(const WindowConfig& config, std::string& error) {
  if (!initVideo(config, error)) return false;
  // The game is played sideways: on phones and tablets only the two landscape orientations are
  // offered (desktop windows ignore the hint). Set before the window exists, as SDL reads it then.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (config.offscreen) flags |= SDL_WINDOW_HIDDEN;
  else {
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  // Multisampling on screen when the driver has it; offscreen pictures stay exact for comparison.
  const int sampleChoices[] = {config.offscreen ? 0 : 4, 0};
  // SDL reads the GL attributes when it creates the window, so each try sets them all again first.
  // On screen the tries use 4 samples, then 0.
  for (int samples : sampleChoices) {
    // True only on the first pass, when the window was already open: a failed try leaves window_
    // null.
    if (window_) break;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
      error = std::string("the window could not be created: ") + SDL_GetError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) break;
    error = std::string("no OpenGL ES 3.0 context could be created: ") + SDL_GetError();
    // This window was made for the sample count that failed, so the next try needs a new one.
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) return false;
  // epoxy_gl_version() gives 30 for version 3.0 and needs a current context, so it has to come
  // second.
  if (SDL_GL_MakeCurrent(window_, context_) != 0 || epoxy_gl_version() < 30) {
    error = "the OpenGL ES context is older than 3.0";
    close();
    return false;
  }
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  logInfo("Rendering with ", version ? version : "?", " on ", renderer ? renderer : "?", " (",
          SDL_GetCurrentVideoDriver(), " video)");
  quit_ = false;
  focused_ = true;
  minimised_ = false;
  updateSizes();
  return true;
}

// Goes in reverse order of creation: the context needs its window, and both need the subsystem.
// Each handle is cleared, so a second call does nothing.
void Window::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void Window::updateSizes() {
  if (!window_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // A window 1280 wide with a drawable of 2560 pixels gives 2. A width of 0 must not reach the
  // division.
  pixelScale_ = w > 0 ? float(drawableWidth_) / float(w) : 1.0f;
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  // Without a usable display density, 96 per unit of scale stands in: 192 at scale 2.
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96.0f * pixelScale_;
  Screen::set(drawableWidth_, drawableHeight_, dpi);
}

void Window::pumpEvents(int waitMilliseconds) {
  SDL_Event ev;
  // Only the first event is waited for; the loop then polls until the queue is empty, so the wait
  // is never repeated within a call.
  bool have = waitMilliseconds > 0 ? SDL_WaitEventTimeout(&ev, waitMilliseconds) != 0 : SDL_PollEvent(&ev) != 0;
  while (have) {
    // The handler runs before the switch, so on a size event it still finds the old sizes in
    // Screen.
    if (auto& handler = sdlEventHandler()) handler(ev);
    switch (ev.type) {
      case SDL_QUIT: quit_ = true; break;
      // Key repeats are ignored, or holding the key would flip the mode back and forth.
      case SDL_KEYDOWN:
        // Desktop players expect F11 or Alt+Enter to switch between a window and the full screen.
        if (!ev.key.repeat && (ev.key.keysym.sym == SDLK_F11 ||
                               (ev.key.keysym.sym == SDLK_RETURN && (ev.key.keysym.mod & KMOD_ALT))))
          setFullscreen(!fullscreen());
        break;
      case SDL_APP_WILLENTERBACKGROUND: focused_ = false; break;
      case SDL_APP_DIDENTERFOREGROUND: focused_ = true; break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          // A minimised window can come back straight to maximised, so both events clear the flag.
          case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: updateSizes(); break;
          // Only records the wish; the window stays open until its owner calls close() or destroys
          // it.
          case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
          default: break;
        }
        break;
      default: break;
    }
    have = SDL_PollEvent(&ev) != 0;
  }
}

bool Window::fullscreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP includes the bit of plain SDL_WINDOW_FULLSCREEN, so a nonzero
  // result is not enough and the whole mask is compared.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::setFullscreen(bool on) {
  if (!window_ || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
    logWarning("Cannot switch ", on ? "to" : "from", " full screen: ", SDL_GetError());
  updateSizes();
}

void Window::setSyncCount(int vSyncCount) {
  if (!context_ || vSyncCount == syncCount_) return;
  // Stored even if the driver then refuses, so calling this every frame neither retries nor warns
  // again until the count changes. The initial -2 lets a first request of 0 through.
  syncCount_ = vSyncCount;
  syncApplied_ = SDL_GL_SetSwapInterval(vSyncCount < 0 ? 1 : vSyncCount) == 0;
  if (!syncApplied_ && vSyncCount != 0)
    logWarning("Vertical sync ", vSyncCount, " is not available here: ", SDL_GetError());
}

void Window::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace zelk

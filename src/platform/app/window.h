#pragma once
// The game window: an SDL2 window with an OpenGL ES 3.0 context (functions through libepoxy), or
// an invisible one through SDL's offscreen video driver (EGL) for rendering without a display.
// Sizes: the window has a size in screen coordinates and a drawable size in pixels; on high-DPI
// displays the drawable is larger, and Screen holds the drawable size.
#include <cstdint>
#include <string>

struct SDL_Window;

namespace zelk {

class Engine;

struct WindowConfig {
  std::string title = "Zelk Drive";
  int width = 1280, height = 720;  // screen coordinates
  bool fullscreen = false;         // borderless on the desktop's resolution
  bool resizable = true;
  bool offscreen = false;          // SDL's offscreen driver unless SDL_VIDEODRIVER names another
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  // Starts SDL video. False with `error` when no video driver works (no display).
  bool initVideo(const WindowConfig& config, std::string& error);
  // Opens the window and makes its GLES 3.0 context current. False with `error` on failure.
  bool open(const WindowConfig& config, std::string& error);
  void close();

  // Takes every queued event: hands each to the SDL event handler, then tracks quit, focus and size.
  // With `wait` it first blocks up to that many milliseconds for an event (used while paused).
  void pumpEvents(int waitMilliseconds = 0);
  bool quitRequested() const { return quit_; }
  // False while the window is in the background or minimised: the game clock stands still.
  bool active() const { return focused_ && !minimised_; }

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  // Drawable pixels per screen coordinate (2 on a typical high-DPI display); mouse positions in
  // window coordinates times this are Screen pixels.
  float pixelScale() const { return pixelScale_; }

  // Borderless on the whole desktop, or back to the window (F11 and Alt+Enter switch too).
  bool fullscreen() const;
  void setFullscreen(bool on);

  // Applies the game's sync count (0: no vertical sync; n: every n-th refresh) when it changes.
  void setSyncCount(int vSyncCount);
  // False when the driver refused the requested vertical sync (e.g. a virtual display).
  bool syncApplied() const { return syncApplied_; }
  void swap();
  SDL_Window* handle() const { return window_; }

 private:
  void updateSizes();
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool videoStarted_ = false;
  bool quit_ = false;
  bool focused_ = true;
  bool minimised_ = false;
  int drawableWidth_ = 0, drawableHeight_ = 0;
  float pixelScale_ = 1;
  int syncCount_ = -2;  // none applied yet
  bool syncApplied_ = true;
};

}  // namespace zelk

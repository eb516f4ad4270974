// The window's event pump: every SDL event reaches the installed handler, and the window follows
// focus, minimising and closing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <vector>

#include "platform/app/window.h"
#include "platform/app/window_events.h"
#include "platform/core/screen.h"

using namespace zelk;

namespace {

// The event is only queued here; the window reacts at the next pumpEvents(). Fields not set stay
// zero, the window id among them.
void pushWindowEvent(Uint8 kind) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = kind;
  SDL_PushEvent(&ev);
}

}  // namespace

TEST(WindowEvents, HandlerSeesEveryEventAndTheWindowTracksFocusAndQuit) {
  Window window;
  WindowConfig config;
  config.offscreen = true;
  config.width = 200;
  config.height = 100;
  std::string error;
  if (!window.open(config, error)) GTEST_SKIP() << "No offscreen GLES 3.0 context on this machine: " << error;
  EXPECT_EQ(Screen::width(), window.drawableWidth());
  EXPECT_EQ(Screen::height(), window.drawableHeight());
  EXPECT_EQ(window.drawableWidth(), 200);

  std::vector<Uint32> seen;
  setSdlEventHandler([&](const SDL_Event& ev) { seen.push_back(ev.type); });
  window.pumpEvents();
  // Opening the window can queue events of its own, so a first pump drains them and the record
  // starts empty; the counts at the end then cover what is pushed below.
  seen.clear();

  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  window.pumpEvents();
  EXPECT_FALSE(window.active());
  // Both events go through one pump: focus comes back, but the window ends up minimised, so focus
  // alone must not make it active.
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  window.pumpEvents();
  EXPECT_FALSE(window.active());
  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_w;
  SDL_PushEvent(&key);
  window.pumpEvents();
  EXPECT_TRUE(window.active());
  EXPECT_FALSE(window.quitRequested());

  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.sym = SDLK_F11;
  SDL_PushEvent(&f11);
  window.pumpEvents();
  EXPECT_TRUE(window.fullscreen());
  // SDL_PushEvent copies the event into its queue, so the same variable can be pushed again for
  // the second toggle.
  SDL_PushEvent(&f11);
  window.pumpEvents();
  EXPECT_FALSE(window.fullscreen());
  EXPECT_EQ(Screen::width(), 200);

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window.pumpEvents();
  EXPECT_TRUE(window.quitRequested());
  // The handler holds a reference to the local `seen`, so it has to be removed before this test
  // returns.
  setSdlEventHandler(nullptr);

  // Every event reached the handler, in order (switching the screen mode may add window events).
  std::vector<Uint32> keysAndQuit;
  // The three key presses are W and F11 twice.
  for (Uint32 t : seen)
    if (t == SDL_KEYDOWN || t == SDL_QUIT) keysAndQuit.push_back(t);
  EXPECT_EQ(keysAndQuit, (std::vector<Uint32>{SDL_KEYDOWN, SDL_KEYDOWN, SDL_KEYDOWN, SDL_QUIT}));
  EXPECT_GE(std::count(seen.begin(), seen.end(), Uint32(SDL_WINDOWEVENT)), 4);
}

#pragma once
// Shared by the SDL-backed layers (audio, platform services): whether a real window system runs,
// so that the player can hear the game and see a browser open. Tests, headless runs and
// offscreen renders use SDL's invisible drivers, or no video at all.
#include <SDL.h>

#include <cstring>

namespace zelk {

inline bool realVideoDriver() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const char* d = SDL_GetCurrentVideoDriver();
  return d && std::strcmp(d, "offscreen") != 0 && std::strcmp(d, "dummy") != 0;
}

}  // namespace zelk

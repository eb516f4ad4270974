#pragma once
// The one place SDL events reach the rest of the engine. The window's event pump hands every
// SDL_Event it takes from the queue to the handler set here (input devices install theirs when
// their module is put into the engine), before the window acts on it itself (quit, focus, size).
// Header-only, in the device layer (which installs the handler); the window includes it from
// above, so input never reaches up into the app.
#include <functional>
#include <utility>

#include <SDL2/SDL_events.h>

namespace zelk {

using SdlEventHandler = std::function<void(const SDL_Event&)>;

inline SdlEventHandler& sdlEventHandler() {
  static SdlEventHandler handler;
  return handler;
}
// Replaces the handler (an empty function removes it).
inline void setSdlEventHandler(SdlEventHandler handler) { sdlEventHandler() = std::move(handler); }

}  // namespace zelk

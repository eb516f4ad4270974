#include <SDL.h>

#include "platform/app/services.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/sdl_input.h"
#include "platform/sdl_video_driver.h"

namespace zelk {

bool SdlPlatformServices::launch(const std::string& url) {
  if (!realVideoDriver()) {
    logInfo("No display: address not opened: ", url);
    return false;
  }
  // SDL starts the system's opener directly with the address as one argument; no shell runs.
  if (SDL_OpenURL(url.c_str()) != 0) {
    logWarning("Cannot open address \"", url, "\": ", SDL_GetError());
    return false;
  }
  return true;
}

void SdlPlatformServices::buzz(int milliseconds) {
  if (auto* input = engine_.module<SdlInput>()) input->rumble(0.8f, milliseconds);
}

}  // namespace zelk

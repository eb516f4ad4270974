#pragma once
// The window hands SDL events to the device layer through its hook.
#include "platform/input/sdl_event_hook.h"

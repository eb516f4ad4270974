#pragma once
// The UI fills the renderer's overlay list; its format belongs to the renderer, which draws it.
#include "platform/render/ui_draw_list.h"

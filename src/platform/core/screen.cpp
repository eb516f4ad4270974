#include "platform/core/screen.h"

namespace zelk {
namespace {
int g_width = 1280, g_height = 720;
float g_dpi = 96.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::set(int width, int height, float dpi) {
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
  if (dpi > 0) g_dpi = dpi;
}

}  // namespace zelk

/*
 * Holds the screen size, dpi and insets as process-wide state. Insets are fitted to the size when
 * read, not when set, so a later resize needs no new setSafeInsets() call.
 */
#include "platform/core/screen.h"

#include <algorithm>
#include <cmath>

namespace zelk {
namespace {
int g_width = 1280, g_height = 720;
float g_dpi = 96.0f;
ScreenInsets g_insets;
float usable(float v) { return std::isfinite(v) && v > 0 ? v : 0.0f; }
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }
void Screen::set(int width, int height, float dpi) {
  // Zero or negative values leave the earlier setting in place.
  if (width > 0) g_width = width;
  if (height > 0) g_height = height;
  if (dpi > 0) g_dpi = dpi;
}

ScreenInsets Screen::safeInsets() {
  ScreenInsets i = g_insets;
  const float w = float(g_width), h = float(g_height);
  // Each pair keeps at least half of its side for the game.
  if (i.left + i.right > w / 2) {
    // Width 1280 with insets 600 and 400: k = 640 / 1000 = 0.64, giving 384 and 256.
    const float k = (w / 2) / (i.left + i.right);
    i.left *= k, i.right *= k;
  }
  if (i.top + i.bottom > h / 2) {
    const float k = (h / 2) / (i.top + i.bottom);
    i.top *= k, i.bottom *= k;
  }
  return i;
}

void Screen::setSafeInsets(ScreenInsets insets) {
  g_insets = {usable(insets.left), usable(insets.right), usable(insets.top), usable(insets.bottom)};
}

}  // namespace zelk

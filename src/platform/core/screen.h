#pragma once
// The size of the game's screen in pixels: the window's drawable size, or the headless/offscreen
// size (default 1280x720). The UI scales its canvas to it; cameras take their aspect from it.
namespace zelk {

struct Screen {
  static int width();
  static int height();
  static float dpi();  // dots per inch; 96 when unknown
  static void set(int width, int height, float dpi = 96.0f);
};

}  // namespace zelk

#pragma once
// The size of the game's screen in pixels: the window's drawable size, or the headless/offscreen
// size (default 1280x720). The UI scales its canvas to it; cameras take their aspect from it.
namespace zelk {

// Pixels along each edge that rounded corners, a camera notch or system bars cover.
struct ScreenInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

struct Screen {
  static int width();
  static int height();
  static float dpi();  // dots per inch; 96 when unknown
  static void set(int width, int height, float dpi = 96.0f);
  // The safe area is the screen less these insets (none on a desktop window). Negative or
  // non-finite insets count as 0; insets are clamped so the safe area keeps at least half of
  // each side.
  static ScreenInsets safeInsets();
  static void setSafeInsets(ScreenInsets insets);
};

}  // namespace zelk

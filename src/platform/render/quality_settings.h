#pragma once
// The graphics quality level of the run: an index from 0 (cheapest) to 5 (best), chosen by the
// player in the settings and kept for the whole run (across scenes). Each level's profile says
// what the renderer spends: the resolution of the 3D scene, shadow map and reach, how far and how
// much scenery is drawn, and how many particles effects emit. Level 0 suits the weakest GLES 3.0
// phones.
namespace zelk {

struct QualityProfile {
  // Share of the screen's width and height the 3D scene is drawn at (0..1]; below 1 it is scaled up
  // to the screen with linear filtering, and the UI is still drawn at the screen's own pixels.
  float renderScale;
  int shadowMapSize;          // texels per side; 0: no shadows
  float shadowDistance;       // metres ahead of the camera that get shadows
  float detailDistanceScale;  // times each renderer's drawDistance
  float particleScale;        // share of the particles an effect emits (0..1)
};

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr int kDefaultLevel = 3;

  static int level();
  // An index outside 0..5 is clamped, with a log line.
  static void setLevel(int index);

  static const QualityProfile& profile(int level);  // level clamped to 0..5
  static const QualityProfile& current() { return profile(level()); }

  // Pixel size the 3D scene is drawn at on a screen of this size at `renderScale`: each side
  // rounded, at least 1.
  static int scaledSide(int screenPixels, float renderScale);
};

}  // namespace zelk

#pragma once
// The graphics quality level of the run: an index from 0 (cheapest) to 5 (best), chosen by the
// player in the settings and kept for the whole run (across scenes). Each level's profile says
// what the renderer spends: shadow map and reach, how far and how much scenery is drawn, and how
// many particles effects emit. Level 0 suits the weakest GLES 3.0 phones.
namespace zelk {

struct QualityProfile {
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
};

}  // namespace zelk

#pragma once
// The graphics quality level of the run: an index from 0 (cheapest) to 5 (best), chosen by the
// player in the settings and kept for the whole run (across scenes). The renderer reads it; what
// each level switches is the renderer's business (today every level draws alike).
namespace zelk {

class QualitySettings {
 public:
  static constexpr int kLevelCount = 6;
  static constexpr int kDefaultLevel = 3;

  static int level();
  // An index outside 0..5 is clamped, with a log line.
  static void setLevel(int index);
};

}  // namespace zelk

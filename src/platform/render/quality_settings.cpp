#include "platform/render/quality_settings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace zelk {

namespace {
int gLevel = QualitySettings::kDefaultLevel;
}  // namespace

int QualitySettings::level() { return gLevel; }

const QualityProfile& QualitySettings::profile(int level) {
  static const QualityProfile kProfiles[kLevelCount] = {
      // very low: the scene at 60 % (a 1080p phone fills 36 % of its pixels), no shadows, scenery
      // only close by, a quarter of the particles
      {0.6f, 0, 0, 0.45f, 0.25f},
      {0.75f, 1024, 45, 0.6f, 0.4f},    // low
      {0.85f, 1024, 60, 0.75f, 0.6f},   // medium
      {1.0f, 2048, 80, 1.0f, 1.0f},     // high (the default)
      {1.0f, 2048, 110, 1.15f, 1.0f},   // very high
      {1.0f, 4096, 140, 1.3f, 1.0f},    // ultra
  };
  return kProfiles[level < 0 ? 0 : level >= kLevelCount ? kLevelCount - 1 : level];
}

int QualitySettings::scaledSide(int screenPixels, float renderScale) {
  if (!(renderScale > 0) || renderScale >= 1) return std::max(1, screenPixels);
  return std::max(1, int(std::lround(double(screenPixels) * renderScale)));
}

void QualitySettings::setLevel(int index) {
  if (index < 0 || index >= kLevelCount) {
    int clamped = index < 0 ? 0 : kLevelCount - 1;
    logWarning("Quality level ", index, " is outside 0..", kLevelCount - 1, "; using ", clamped);
    index = clamped;
  }
  gLevel = index;
}

}  // namespace zelk

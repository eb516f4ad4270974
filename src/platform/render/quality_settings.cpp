#include "platform/render/quality_settings.h"

#include "platform/core/log.h"

namespace zelk {

namespace {
int gLevel = QualitySettings::kDefaultLevel;
}  // namespace

int QualitySettings::level() { return gLevel; }

void QualitySettings::setLevel(int index) {
  if (index < 0 || index >= kLevelCount) {
    int clamped = index < 0 ? 0 : kLevelCount - 1;
    logWarning("Quality level ", index, " is outside 0..", kLevelCount - 1, "; using ", clamped);
    index = clamped;
  }
  gLevel = index;
}

}  // namespace zelk

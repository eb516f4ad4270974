/*
 * Colours the star images of the level buttons once, at start, from the ratings in the
 * preferences. A rating stored later does not show until a new StarManager starts.
 */
#include "level_objects/star_manager.h"

#include <algorithm>

#include "level/progress_keys.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/store/preferences.h"
#include "platform/ui/image.h"

namespace zelk {

namespace {
constexpr int kLevelsWithStars = 5;
constexpr Color kStarYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void StarManager::start() {
  // Stops at five levels or at the end of `LevelStars`, whichever comes first, so a shorter list
  // is fine. Entry i must be the button of level i, since i also picks the stored key.
  for (int i = 0; i < kLevelsWithStars && size_t(i) < LevelStars.size(); ++i) {
    SceneObject* button = LevelStars[size_t(i)].get();
    if (!button) continue;
    const int stored = prefs().getInt(keys::star(i));
    // Ratings are 1 to 3; a larger stored value colours the stars the button has.
    const int n = std::min(stored, button->childCount());
    if (stored > n)
      logError("StarManager: \"", keys::star(i), "\" holds ", stored, " but \"", button->path(), "\" has ",
               button->childCount(), " star images");
    // A stored 3 on a button with two children colours both and logs the mismatch above; a count
    // of 0 or less colours nothing.
    for (int k = 0; k < n; ++k)
      if (Image* star = button->child(k)->getComponent<Image>()) star->color = kStarYellow;
  }
}

}  // namespace zelk

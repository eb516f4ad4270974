/*
 * Rebuilds the icon list each frame, settles which position to keep, then sets every icon's active
 * state from it.
 */
#include "app/loading_animation_selector.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace zelk {

void LoadingAnimationSelector::update() {
  std::vector<SceneObject*> icons;
  for (SceneObject* c : object().children())
    if (c->compareTag("AnimatedIcon")) icons.push_back(c);
  names.assign(icons.size(), std::string());
  // A local copy, so the configured index survives the fallback: with 2 icons and index 2, icon 0
  // shows, and once a third icon is added icon 2 takes over.
  int keep = LoadedAnimationIndex;
  if (!icons.empty() && (keep < 0 || size_t(keep) >= icons.size())) {
    // An index beyond the icons would leave the loading screen without any.
    if (!warnedIndex_)
      logError("LoadingAnimationSelector on \"", object().path(), "\": LoadedAnimationIndex ", LoadedAnimationIndex,
               " is outside 0..", icons.size() - 1, "; showing icon 0");
    warnedIndex_ = true;
    keep = 0;
  }
  for (size_t k = 0; k < icons.size(); ++k) {
    names[k] = icons[k]->name();
    icons[k]->setActive(int(k) == keep);
  }
  if (icons.size() >= 2) logError("Havent Finalized Loading Screen Animation Yet !!");
}

}  // namespace zelk

/*
 * Switches scenery sets only when the skybox path differs from the last one seen, so most
 * per-frame calls can end at one comparison.
 */
#include "platform/render/scenery_theme.h"

#include "platform/core/scene_object.h"
#include "platform/render/material.h"

namespace zelk {

void SceneryTheme::bind(TypeBuilder<SceneryTheme>& b) {
  b.field("skyboxes", &SceneryTheme::skyboxes).field("sets", &SceneryTheme::sets);
}

void SceneryTheme::apply() {
  const std::shared_ptr<Material>& sky = RenderSettings::skybox();
  static const std::string kNoSky;
  const std::string& path = sky ? sky->path() : kNoSky;  // read every frame: not copied
  // shown_ starts at -1, which forces the first call through whatever the path is.
  if (shown_ >= 0 && path == sky_) return;
  sky_ = path;
  int pick = 0;
  for (size_t i = 0; i < skyboxes.size(); ++i)
    if (skyboxes[i] == path) pick = int(i);
  shown_ = pick;
  for (size_t i = 0; i < sets.size(); ++i)
    if (SceneObject* o = sets[i].get()) o->setActive(int(i) == pick);
}

}  // namespace zelk

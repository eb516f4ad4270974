#pragma once
// The damage score: one percentage (0..100) shared by the whole level scene. Broken vehicle parts
// raise it through `Instance`; the level controllers clear it and read it for stars and bonuses.
// The bar is an object whose horizontal scale shows the damage fraction.
#include "level/scene_instance.h"
#include "platform/core/component.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace zelk {

class DamageManager : public Component {
  ZELK_COMPONENT(DamageManager)
 public:
  static float damageScore;  // percent, 0..100
  static SceneInstance<DamageManager> Instance;

  ObjectRef innerHealthImage;
  Ref<Text> healthPercentage;
  int totalHealthValue = 100;  // divisor turning accumulated damage into a fraction

  void awake() override;
  void onDestroy() override;

  // Adds `score` (percent points with the default total) and refreshes the bar and label.
  void increaseDamageScore(float score);

  static void bind(TypeBuilder<DamageManager>& b);
};

// A health-style bar beside the damage bar; nothing changes its values, so it shows full.
class HealthBarControl : public Component {
  ZELK_COMPONENT(HealthBarControl)
 public:
  Ref<Image> fullBarImage;  // filled to current / maximum
  float maxHealth = 0;
  float currentHealth = 0;

  void start() override;
  void UpdateHealthBar();

  static void bind(TypeBuilder<HealthBarControl>& b);
};

}  // namespace zelk

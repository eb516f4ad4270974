/*
 * Adds up damage as a capped percentage and shows it on an optional bar and label; a second
 * component fills an image from a current and a maximum value. The running score is static, while
 * the bar, label and total belong to the component in the scene.
 */
#include "level/damage_manager.h"

#include <algorithm>

#include "level/level_flow.h"
#include "platform/core/scene_object.h"

namespace zelk {

// Static, so it outlives the component: neither `awake` nor `onDestroy` resets it.
float DamageManager::damageScore = 0;
SceneInstance<DamageManager> DamageManager::Instance;

void DamageManager::bind(TypeBuilder<DamageManager>& b) {
  b.field("innerHealthImage", &DamageManager::innerHealthImage)
      .field("healthPercentage", &DamageManager::healthPercentage)
      .field("totalHealthValue", &DamageManager::totalHealthValue, 100)
      .method("increaseDamageScore", &DamageManager::increaseDamageScore);
}

void DamageManager::awake() { Instance.set(this); }
void DamageManager::onDestroy() { Instance.clear(this); }

void DamageManager::increaseDamageScore(float score) {
  damageScore += score;
  // A total of 0 or less would divide by zero; such a bar reads as fully damaged.
  float fraction = totalHealthValue > 0 ? std::min(damageScore / float(totalHealthValue), 1.0f) : 1.0f;
  // The capped value is stored, so excess damage is lost. With a total of 100, 30 plus 20 gives
  // 0.5 and 50; 90 plus 25 gives 1 and 100.
  damageScore = fraction * 100.0f;
  if (SceneObject* bar = innerHealthImage.get()) {
    Vec3 s = bar->localScale();
    bar->setLocalScale({fraction, s.y, s.z});
  }
  if (Text* t = healthPercentage.get()) t->text = percentText(damageScore);
}

void HealthBarControl::bind(TypeBuilder<HealthBarControl>& b) {
  b.field("fullBarImage", &HealthBarControl::fullBarImage)
      .field("maxHealth", &HealthBarControl::maxHealth, 0.0f)
      .field("currentHealth", &HealthBarControl::currentHealth, 0.0f)
      .method("UpdateHealthBar", &HealthBarControl::UpdateHealthBar);
}

// Overwrites whatever values the two fields held, so the fill works out as 10 / 10 = 1.
void HealthBarControl::start() {
  maxHealth = 10;
  currentHealth = 10;
}

void HealthBarControl::UpdateHealthBar() {
  Image* bar = fullBarImage.get();
  if (bar && maxHealth > 0) bar->SetFillAmount(currentHealth / maxHealth);
}

}  // namespace zelk

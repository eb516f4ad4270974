// The shared damage score, its bar and label, and the health bar.
#include <gtest/gtest.h>

#include "level/damage_manager.h"
#include "level_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// Loads a three-object scene in which the manager finds its bar and label by name. The bar starts
// at scale 1, 0.5, 2, so a change to y or z would show up.
struct DamageScene {
  TestGame game;
  DamageManager* manager = nullptr;
  SceneObject* bar = nullptr;
  explicit DamageScene(int total = 100) {
    std::string errors;
    bool ok = game.loadText(R"({ "format": 1, "objects": [
      { "name": "Bar", "scale": [1, 0.5, 2] },
      { "name": "Label", "components": [ { "type": "Text" } ] },
      { "name": "Damage", "components": [ { "type": "DamageManager", "innerHealthImage": "Bar",
                                            "healthPercentage": "Label", "totalHealthValue": )" +
                                std::to_string(total) + " } ] } ] }",
                            &errors);
    // An ASSERT macro cannot be used in a constructor, so a failed load is recorded here and
    // construction goes on; the first test therefore checks manager for null itself.
    EXPECT_TRUE(ok) << errors;
    // The score is a static member that outlives each scene, so it is cleared here or one test's
    // damage would carry into the next.
    DamageManager::damageScore = 0;
    manager = DamageManager::Instance.get();
    bar = game.find("Bar");
  }
};
}  // namespace

TEST(DamageManager, BrokenPartsAddUpOnTheBarAndLabel) {
  DamageScene s;
  ASSERT_NE(s.manager, nullptr);
  // The parts sum to 14.5 of a total of 100, which gives a bar scale of 0.145 and a label of 14%,
  // without the half.
  for (float part : {5.5f, 5.5f, 3.5f}) s.manager->increaseDamageScore(part);
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 14.5f);
  EXPECT_NEAR(s.bar->localScale().x, 0.145f, 1e-6);
  EXPECT_FLOAT_EQ(s.bar->localScale().y, 0.5f);  // only the horizontal scale shows damage
  EXPECT_FLOAT_EQ(s.bar->localScale().z, 2.0f);
  EXPECT_EQ(textOf(s.game, "Label"), "14%");
}

TEST(DamageManager, NeverExceedsOneHundred) {
  DamageScene s;
  // Set directly to start just under the limit: 98 + 5.5 would be 103.5, and score, bar and label
  // must all stop at 100.
  DamageManager::damageScore = 98;
  s.manager->increaseDamageScore(5.5f);
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 100.0f);
  EXPECT_FLOAT_EQ(s.bar->localScale().x, 1.0f);
  EXPECT_EQ(textOf(s.game, "Label"), "100%");
}

// The score is kept as a percentage, and the next amount is added to it before dividing by the
// total. Order and grouping therefore matter: 20 then 30 ends at 20 %, while the same formula
// gives 25 % for a single 50.
TEST(DamageManager, OtherTotalsRedivideTheStoredPercentage) {
  DamageScene s(200);
  s.manager->increaseDamageScore(20);  // 20 / 200 -> 10 %
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 10.0f);
  s.manager->increaseDamageScore(30);  // (10 + 30) / 200 -> 20 %
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 20.0f);
  EXPECT_NEAR(s.bar->localScale().x, 0.2f, 1e-6);
}

TEST(DamageManager, ZeroTotalReadsAsFullDamageInsteadOfDividingByZero) {
  DamageScene s(0);
  s.manager->increaseDamageScore(1);
  EXPECT_FLOAT_EQ(DamageManager::damageScore, 100.0f);
}

TEST(DamageManager, InstanceReadsAsAbsentOnceItsObjectIsDestroyed) {
  DamageScene s;
  // Shows that Instance was set beforehand, so the null read after the destroy and one step comes
  // from the destruction. The raw s.manager must not be used after that point.
  ASSERT_EQ(DamageManager::Instance.get(), s.manager);
  s.game.engine().destroy(s.game.find("Damage"));
  s.game.step();
  EXPECT_EQ(DamageManager::Instance.get(), nullptr);
}

TEST(HealthBarControl, ShowsFullBecauseNothingChangesItsHealth) {
  TestGame game;
  std::string errors;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Full", "components": [ { "type": "Image", "fillAmount": 0.3 } ] },
    { "name": "Health", "components": [ { "type": "HealthBarControl", "fullBarImage": "Full" } ] } ] })",
                            &errors))
      << errors;
  game.step();
  auto* bar = game.find("Health")->getComponent<HealthBarControl>();
  EXPECT_EQ(bar->maxHealth, 10);
  EXPECT_EQ(bar->currentHealth, 10);
  // The image was loaded at 0.3, so a fill of 1 (10 / 10) proves that the bar was written.
  bar->UpdateHealthBar();
  EXPECT_EQ(game.find("Full")->getComponent<Image>()->fillAmount, 1);
}

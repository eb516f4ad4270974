// The parking bay's looks on the real mission levels: the target area lights while the car
// stands in the spot and turns green once parked, and nothing drawn for the looks can be hit.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "level/gameplay_controller.h"
#include "level/progress_keys.h"
#include "level_objects/parking_spot_light.h"
#include "level_scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

using namespace zelk;
using namespace zelk::test;

namespace {
bool same(Color a, Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f;
}

Color drawnColor(SceneObject& o) {
  const Material* m = o.getComponent<MeshRenderer>()->drawnMaterial();
  return m ? m->getColor("_Color") : Color{};
}
}  // namespace

TEST(MissionBay, TheTargetLightsWhileTheCarIsInItAndTurnsGreenWhenParked) {
  for (int level : {0, 13}) {
    SCOPED_TRACE("level " + std::to_string(level));
    TestGame game;
    game.store().setInt(keys::SelectedLevel, level);
    game.store().setInt(keys::SelectedMode, 2);
    ASSERT_TRUE(game.loadScene("MissionLevels"));
    game.step();
    auto* controller = game.engine().findObjectOfType<GameplayController>();
    ASSERT_NE(controller, nullptr);
    SceneObject* car = controller->currentVehicle.get();
    game.stepSeconds(1.05);
    controller->Ok_Objective();
    const std::string base = "Levels/Level" + std::to_string(level) + "/";
    SceneObject* target = game.findAny(base + "BayLooks/Target");
    ASSERT_NE(target, nullptr);
    auto* light = target->getComponent<ParkingSpotLight>();
    ASSERT_NE(light, nullptr);
    game.step();
    EXPECT_TRUE(same(drawnColor(*target), light->idleColor));

    auto place = [&](Vec3 p) {
      car->setPositionAndRotation({p.x, 0.6f, p.z}, Quat::identity());
      if (auto* rb = car->getComponent<Rigidbody>()) rb->velocity = rb->angularVelocity = {};
    };
    const Vec3 bay = game.findAny(base + "Bay")->position();
    place(bay);
    game.stepSeconds(1.0);
    const Color parking = drawnColor(*target);
    EXPECT_FALSE(same(parking, light->idleColor)) << "no light while the car stands in the spot";
    EXPECT_FALSE(same(parking, light->doneColor)) << "green before the car has parked";
    // Out again before the level completes: back to the idle colour.
    place(game.findAny(base + "Start")->position());
    game.step(3);
    EXPECT_TRUE(same(drawnColor(*target), light->idleColor));
    place(bay);
    game.stepSeconds(5.5);
    EXPECT_GE(light->spot->value, light->spot->maxValue) << "the spot has not completed the level";
    EXPECT_TRUE(same(drawnColor(*target), light->doneColor));
    // Only the target has its own material: the shared one keeps its colour for the other levels.
    EXPECT_TRUE(same(target->getComponent<MeshRenderer>()->sharedMaterial()->getColor("_Color"), light->idleColor));
  }
}

TEST(MissionBay, TheBaysLooksHaveNoCollidersOnAnyLevel) {
  TestGame game;
  ASSERT_TRUE(game.loadScene("MissionLevels"));
  for (int level = 0; level < 20; ++level) {
    SceneObject* looks = game.findAny("Levels/Level" + std::to_string(level) + "/BayLooks");
    ASSERT_NE(looks, nullptr) << "level " << level;
    for (Collider* c : looks->getComponentsInChildren<Collider>(true))
      ADD_FAILURE() << c->object().path() << " can be hit";
    EXPECT_GE(looks->getComponentsInChildren<MeshRenderer>(true).size(), 10u);
  }
}

// A spot whose goal is zero or whose progress is not a number leaves the area unlit instead of
// dividing by it (a zero goal would read as parked); a light without a renderer says so.
TEST(ParkingSpotLight, BadProgressShowsTheIdleColourAndAMissingRendererIsReported) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Spot", "components": [ { "type": "PerfectParking" } ] },
    { "name": "Area", "components": [ { "type": "MeshFilter", "shape": "Box" },
      { "type": "MeshRenderer", "material": "materials/bay_target.json" },
      { "type": "ParkingSpotLight", "spot": "Spot" } ] },
    { "name": "Bare", "components": [ { "type": "ParkingSpotLight", "spot": "Spot" } ] } ] })"));
  game.step();
  auto* spot = game.find("Spot")->getComponent<PerfectParking>();
  SceneObject* area = game.find("Area");
  auto* light = area->getComponent<ParkingSpotLight>();
  EXPECT_TRUE(game.log().contains("ParkingSpotLight on \"Bare\": no MeshRenderer to light"));
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (auto [maxValue, value] : {std::pair{0.0f, 0.5f}, {1.0f, nan}, {nan, 1.0f}}) {
    spot->maxValue = maxValue;
    spot->value = value;
    game.step();
    EXPECT_TRUE(same(drawnColor(*area), light->idleColor)) << maxValue << " " << value;
  }
}

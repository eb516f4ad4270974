// The drawn vehicles: every template's model parts load and wear the car's paint, brake lights
// glow while braking, and the engine note rises with road speed.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/car_controller.h"
#include "test_game.h"
#include "vehicle/vehicle_effect_lights.h"
#include "vehicle/vehicle_effect_trails.h"
#include "vehicle/vehicle_sounds.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Builds a level from one vehicle template. The ground box is 1 m thick and centred at y = -0.5,
// so its top lies at y = 0 and the car drops onto it from 0.3. Tests that need it at rest step for
// a second first.
std::string carOnGround(const std::string& file) {
  return R"({ "format": 1, "objects": [
    { "name": "Ground", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider", "size": [2000, 1, 2000], "friction": 1 } ] },
    { "template": "templates/vehicles/)" + file + R"(.json", "name": "Car", "position": [0, 0.3, 0] } ] })";
}

// Template file names without the extension, which carOnGround adds. A vehicle missing from this
// list is not covered by the model test.
const char* const kVehicles[] = {"electricsedan", "sportscoupe", "musclecar", "suv", "supercar",
                                 "hypercar", "hybridhypercar", "truck", "monster_truck", "heavy_truck"};

// Gives null for a missing object, a missing MeshFilter or an empty one, so a caller can pass the
// result of find straight in. The pointer owns nothing and is good only while the mesh lives.
const Mesh* drawnMesh(SceneObject* o) {
  auto* f = o ? o->getComponent<MeshFilter>() : nullptr;
  return f ? f->sharedMesh().get() : nullptr;
}

}  // namespace

TEST(VehicleModels, EveryVehicleDrawsAPaintedBodyGlassLightsAndWheelsWithRims) {
  for (const char* file : kVehicles) {
    SCOPED_TRACE(file);
    TestGame game;
    std::string errors;
    ASSERT_TRUE(game.loadText(carOnGround(file), &errors)) << errors;
    game.step();
    SceneObject* car = game.find("Car");
    auto* controller = car->getComponent<CarController>();
    for (const char* part : {"Model/Paint", "Model/Glass", "Model/Headlights", "Model/BrakeLights"}) {
      const Mesh* m = drawnMesh(car->find(part));
      ASSERT_NE(m, nullptr) << part;
      EXPECT_GT(m->triangleCount(), 0u) << part;
    }
    auto* paint = car->find("Model/Paint")->getComponent<MeshRenderer>();
    // The colour is read from the material actually drawn, since paint is set per car and may
    // differ from the shared material.
    EXPECT_EQ(paint->drawnMaterial()->getColor("_Color"), controller->color) << "the body wears the car's paint";
    // Body keeps its place as the collider but must have no mesh, or its box would cover the
    // model.
    EXPECT_EQ(drawnMesh(car->find("Body")), nullptr) << "the collider box is no longer drawn over the model";
    for (const auto& w : controller->wheels) {
      SceneObject* wheel = w.visual.get();
      ASSERT_NE(wheel, nullptr);
      const Mesh* tyre = drawnMesh(wheel->find("Tire"));
      ASSERT_NE(tyre, nullptr);
      ASSERT_NE(drawnMesh(wheel->find("Rim")), nullptr);
      // The tyre is as big as the wheel the physics rolls, so it neither floats nor sinks.
      EXPECT_NEAR(tyre->boundsMax.y, w.radius, 0.01f);
      EXPECT_NEAR(tyre->boundsMax.x - tyre->boundsMin.x, w.width, 0.01f);
    }
  }
}

TEST(VehicleLights, BrakeLightsGlowWhileTheBrakeIsPressedAndDimAfter) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carOnGround("electricsedan")));
  game.stepSeconds(1);
  auto* lights = game.find("Car")->getComponent<VehicleLights>();
  ASSERT_NE(lights, nullptr);
  auto* renderer = game.find("Car")->find("Model/BrakeLights")->getComponent<MeshRenderer>();
  // The material is fetched anew on each call, so the check follows the renderer even if it
  // switches to another material.
  auto emission = [&] { return renderer->drawnMaterial()->getColor("_EmissionColor"); };
  EXPECT_EQ(emission(), lights->idleEmission);
  for (int i = 0; i < 30; ++i) {
    // The axis is queued before every step, so the brake input is present in all 30 frames.
    game.input().queueAxis("Vertical", -1);
    game.step();
  }
  EXPECT_TRUE(lights->braking());
  EXPECT_EQ(emission(), lights->brakeEmission);
  game.input().queueAxis("Vertical", 0);
  game.stepSeconds(0.5);
  EXPECT_FALSE(lights->braking());
  EXPECT_EQ(emission(), lights->idleEmission);
  // The glow must go to this car's own material. Writing it to the shared one would light the
  // brakes of every car that uses it.
  EXPECT_EQ(renderer->sharedMaterial()->getColor("_EmissionColor"), (Color{0.3f, 0.02f, 0.02f, 1}))
      << "other cars sharing the material keep theirs";
}

TEST(VehicleSounds, EngineNoteRisesClearlyWithRoadSpeed) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carOnGround("electricsedan")));
  game.stepSeconds(1);
  auto* car = game.find("Car")->getComponent<CarController>();
  auto* sounds = game.find("Car")->getComponent<VehicleSounds>();
  const float idle = sounds->enginePitch(*car);
  // The loop stops at 80 km/h or after 1800 frames, so a car that cannot reach the speed fails the
  // check below instead of running forever.
  for (int i = 0; i < 60 * 30 && car->currentSpeed < 80; ++i) {
    game.input().queueAxis("Vertical", 1);
    game.step();
  }
  ASSERT_GE(car->currentSpeed, 80.0f);
  const float at80 = sounds->enginePitch(*car);
  // The limits are shares of the pitch range and so survive retuning. With pitches from 1 to 2,
  // say, idle must be within 0.05 of 1 and the note at 80 must be more than 0.4 higher.
  const float range = sounds->maxPitch - sounds->idlePitch;
  EXPECT_NEAR(idle, sounds->idlePitch, 0.05f * range);
  EXPECT_GT(at80 - idle, 0.4f * range) << "0 to 80 km/h is a clearly higher note";
  EXPECT_LE(at80, sounds->maxPitch);
}

// The phases build on each other: standstill, straight acceleration, nitro, then a handbrake turn.
// The speed gained in the earlier phases is what makes the car slide in the last one.
TEST(VehicleTrails, DustWithSpeedSkidMarksUnderTheHandbrakeAndAFlameWithNitro) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carOnGround("electricsedan")));
  game.stepSeconds(1);
  SceneObject* car = game.find("Car");
  auto* trails = car->getComponent<VehicleTrails>();
  ASSERT_NE(trails, nullptr);
  auto* dust = car->find("Model/DustL")->getComponent<ParticleSystem>();
  auto* flame = car->find("Model/NitroFlame")->getComponent<ParticleSystem>();
  EXPECT_EQ(dust->particleCount(), 0) << "a car at a standstill throws up no dust";
  EXPECT_EQ(trails->skidQuads(), 0);

  for (int i = 0; i < 240; ++i) {
    game.input().queueAxis("Vertical", 1);
    game.step();
  }
  EXPECT_GT(dust->particleCount(), 0) << "dust behind a car at speed";
  // No marks at this point means that those counted at the end were made later.
  EXPECT_EQ(trails->skidQuads(), 0) << "driving straight leaves no marks";
  EXPECT_EQ(flame->particleCount(), 0);

  game.input().queueButton("Nitro", true);
  for (int i = 0; i < 20; ++i) {
    game.input().queueAxis("Vertical", 1);
    game.step();
  }
  EXPECT_GT(flame->particleCount(), 0) << "the exhaust flames while the nitro is held";
  // The button counts as held from its queued press until this release, so the nitro is on through
  // all 20 frames above.
  game.input().queueButton("Nitro", false);

  game.input().queueButton("Handbrake", true);
  for (int i = 0; i < 60; ++i) {
    game.input().queueAxis("Vertical", 0);
    game.input().queueAxis("Horizontal", 1);
    game.step();
  }
  EXPECT_GT(trails->skidQuads(), 0) << "a handbrake slide marks the road";
  const Mesh* marks = trails->skidMesh();
  ASSERT_NE(marks, nullptr);
  // Each quad is two triangles and takes six indices, so 10 quads need 60. The index list must
  // grow in step with the quad count.
  EXPECT_EQ(marks->indices.size(), size_t(trails->skidQuads()) * 6);
  // The ground's top is at y = 0, so this limit keeps the marks near the road and not up at the
  // car body.
  EXPECT_LT(marks->boundsMax.y, 0.2f) << "the marks lie on the ground";
}

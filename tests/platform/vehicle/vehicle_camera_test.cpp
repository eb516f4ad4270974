// The driving camera: the mode-switch counter and its six modes, following the car.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/draw_list.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_camera.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
// An extra scene object, hence the leading comma. The camera starts far from the car, at height 30
// and 40 m back, so views close to the car come from VehicleCamera's work.
const char* kCamera = R"(, { "name": "ChaseCam", "position": [0, 30, -40],
    "components": [ { "type": "Camera" }, { "type": "VehicleCamera", "farViewDistance": 650 } ] })";
}

TEST(VehicleCamera, CounterAtSixOrMoreResetsToTheChaseView) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "", kCamera)));
  auto* cam = game.find("ChaseCam")->getComponent<VehicleCamera>();
  // The modes in the order that repeated changes give, starting from Chase; the sixth change comes
  // back to it.
  const VehicleCameraMode order[] = {VehicleCameraMode::Driver, VehicleCameraMode::Wheel, VehicleCameraMode::Fixed,
                                     VehicleCameraMode::Cinematic, VehicleCameraMode::Top, VehicleCameraMode::Chase};
  for (int i = 0; i < 6; ++i) {
    cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, order[i]) << "change " << i + 1;
    // The counter follows the change number and wraps with the modes: after the sixth change, (5 +
    // 1) % 6 is 0.
    EXPECT_EQ(cam->cameraSwitchCount, (i + 1) % 6);
  }
  // What getting into a car does: counter 10, one change.
  cam->cameraSwitchCount = 10;
  cam->cameraMode = VehicleCameraMode::Top;
  // A counter of 10 is already past the last mode, so a single change gives 0 and Chase whatever
  // the mode was.
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraSwitchCount, 0);
  EXPECT_EQ(cam->cameraMode, VehicleCameraMode::Chase);

  cam->CinematicMode();
  EXPECT_EQ(cam->cameraMode, VehicleCameraMode::Cinematic);
  // Choosing a mode directly moves the counter too, so the next change goes on from there: 4 to 5,
  // which is Top.
  EXPECT_EQ(cam->cameraSwitchCount, 4);

  // The camera button changes the mode too.
  game.input().queueButton("Camera", true);
  // The press and the release each get a frame of their own. Two frames with one press must give
  // one change, not two.
  game.step();
  game.input().queueButton("Camera", false);
  game.step();
  EXPECT_EQ(cam->cameraMode, VehicleCameraMode::Top);
}

TEST(VehicleCamera, ChaseViewFollowsBehindTheCar) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "", kCamera)));
  SceneObject* camObj = game.find("ChaseCam");
  SceneObject* car = game.find("Car");
  // The far distance is set on VehicleCamera in the scene, and one frame is enough for it to reach
  // the Camera beside it.
  game.step();
  EXPECT_EQ(camObj->getComponent<Camera>()->farClipPlane, 650.0f);
  game.input().queueAxis("Vertical", 1);
  game.input().queueAxis("Horizontal", 0.4f);
  game.stepSeconds(5);
  // The offset is measured along the car's present heading. The car has been turning for five
  // seconds, so a fixed world direction would say nothing about "behind".
  const Vec3 offset = camObj->position() - car->position();
  Vec3 fwd = car->forward();
  EXPECT_LT(dot(offset, fwd), -3.0f) << "behind";
  EXPECT_GT(offset.y, 1.0f) << "above";
  EXPECT_LT(offset.length(), 12.0f);
  const Vec3 toCar = (car->position() - camObj->position()).normalized();
  EXPECT_GT(dot(camObj->forward(), toCar), 0.9f) << "looks at the car";

  // The driver's view rides with the car, on the driver's side inside its outline.
  camObj->getComponent<VehicleCamera>()->SetCameraMode(1);
  game.step();
  // In the car's own space the bounds hold whatever way it now faces: negative x is the left side,
  // and z within 2.3 m keeps the lens within its length.
  const Vec3 seat = car->inverseTransformPoint(camObj->position());
  EXPECT_LT(seat.x, 0.0f);
  EXPECT_GT(seat.x, -0.9f);
  EXPECT_LT(std::fabs(seat.z), 2.3f);
  EXPECT_GT(dot(camObj->forward(), car->forward()), 0.99f);
}

TEST(VehicleCamera, FollowsTheCarUnderControl) {
  TestGame game;
  // The first car starts without control and the second, 20 m away, has it, so the camera has to
  // choose by control and not by the order in the scene.
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "\"canControl\": false",
                                     std::string(kCamera) + R"(, { "template": "templates/vehicles/suv.json",
                                       "name": "Other", "position": [20, 0.5, 0] })")));
  auto* cam = game.find("ChaseCam")->getComponent<VehicleCamera>();
  game.stepSeconds(0.5);
  EXPECT_EQ(cam->currentCar(), game.find("Other")->getComponent<CarController>());
  // Control is handed over with both writes before the step, so no frame sees two cars under
  // control.
  game.find("Other")->getComponent<CarController>()->canControl = false;
  game.find("Car")->getComponent<CarController>()->canControl = true;
  game.step();
  EXPECT_EQ(cam->currentCar(), game.find("Car")->getComponent<CarController>());
}

namespace {

// An axis-aligned box in the car's own space. partsOf() makes one for each drawn part, and the
// lens test asks whether a point lies in it or a line of sight runs through it.
struct PartBox {
  std::string name;
  Vec3 min, max;  // car-local, metres
  bool inside(Vec3 p) const {
    return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y && p.z > min.z && p.z < max.z;
  }
  // Whether the segment from a to b passes through the box (slab test).
  bool crossedBy(Vec3 a, Vec3 b) const {
    // t0 to t1 is the stretch of the segment, as a share of its length, that lies inside the slabs
    // tested so far. It starts as the whole segment and each axis can only shorten it.
    float t0 = 0, t1 = 1;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z}, lo[3] = {min.x, min.y, min.z},
                hi[3] = {max.x, max.y, max.z};
    for (int k = 0; k < 3; ++k) {
      const float d = to[k] - from[k];
      // A segment that runs parallel to this slab would divide by almost zero. It misses the box
      // if it starts outside the slab; otherwise this axis sets no limit.
      if (std::fabs(d) < 1e-6f) {
        if (from[k] < lo[k] || from[k] > hi[k]) return false;
        continue;
      }
      float ta = (lo[k] - from[k]) / d, tb = (hi[k] - from[k]) / d;
      // Going towards lower values reaches the high face first. From 2.5 to 0 through a slab of 1
      // to 2, ta is 0.6 and tb 0.2, so they are swapped to 0.2 and 0.6.
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta), t1 = std::min(t1, tb);
      // The last entry comes after the first exit, so there is no moment at which the segment is
      // inside all three slabs.
      if (t0 > t1) return false;
    }
    return true;
  }
};

// Gives the box of each mesh under the car in car space. It relies on a MeshFilter with a mesh
// beside each MeshRenderer, as both are used without a check.
std::vector<PartBox> partsOf(SceneObject& car) {
  std::vector<PartBox> out;
  for (MeshRenderer* r : car.getComponentsInChildren<MeshRenderer>()) {
    auto mesh = r->object().getComponent<MeshFilter>()->sharedMesh();
    // The box starts inside out, so the first corner sets both its min and its max.
    PartBox b{r->object().name(), Vec3{1e9f, 1e9f, 1e9f}, Vec3{-1e9f, -1e9f, -1e9f}};
    for (int k = 0; k < 8; ++k) {
      // The three bits of k choose min or max for x, y and z: k = 5 is binary 101 and gives max x,
      // min y, max z.
      Vec3 c{k & 1 ? mesh->boundsMax.x : mesh->boundsMin.x, k & 2 ? mesh->boundsMax.y : mesh->boundsMin.y,
             k & 4 ? mesh->boundsMax.z : mesh->boundsMin.z};
      // Corners go from part to world to car space. For a turned part the extremes can come from
      // different corners, so all eight are needed, and the box may be larger than the part
      // itself.
      Vec3 p = car.inverseTransformPoint(r->object().transformPoint(c));
      b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
      b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    out.push_back(b);
  }
  return out;
}

}  // namespace

TEST(VehicleCamera, NoPartOfAnyVehicleSitsInFrontOfTheLensOrAroundAnOutsideView) {
  const char* vehicles[] = {"electricsedan", "sportscoupe", "musclecar", "suv", "supercar",
                            "hypercar", "hybridhypercar", "truck", "monster_truck", "heavy_truck"};
  for (const char* v : vehicles) {
    SCOPED_TRACE(v);
    TestGame game;
    ASSERT_TRUE(game.loadText(carScene(std::string("templates/vehicles/") + v + ".json", "", kCamera)));
    SceneObject* camObj = game.find("ChaseCam");
    SceneObject* car = game.find("Car");
    auto* cam = camObj->getComponent<VehicleCamera>();
    game.stepSeconds(0.5);
    // Taken once after settling. The boxes are in car space, so they stay right when the car
    // moves, as long as the parts keep their places on it.
    const std::vector<PartBox> parts = partsOf(*car);
    for (int mode = 0; mode < VehicleCamera::kModeCount; ++mode) {
      SCOPED_TRACE(testing::Message() << "mode " << mode);
      cam->SetCameraMode(mode);
      // Gives the camera a few frames to reach its place in the new mode before the lens is
      // measured.
      game.step(3);
      // The lens is brought into car space as well, since the boxes can only be compared with
      // points in that space.
      const Vec3 lens = car->inverseTransformPoint(camObj->position());
      const auto m = VehicleCameraMode(mode);
      if (m == VehicleCameraMode::Driver || m == VehicleCameraMode::Wheel) {
        // The middle of the view, 2.5 m ahead: a part around the lens draws nothing from inside.
        const Vec3 ahead = car->inverseTransformPoint(camObj->position() + camObj->forward() * 2.5f);
        for (const PartBox& p : parts)
          EXPECT_FALSE(!p.inside(lens) && p.crossedBy(lens, ahead)) << p.name << " sits in front of the lens";
        EXPECT_GT(dot(camObj->forward(), car->forward()), 0.99f) << "looks ahead";
      } else {
        // Outside views get the stricter rule: the lens may not be within a part's box at all,
        // whereas the inside views allow a part around it.
        for (const PartBox& p : parts) EXPECT_FALSE(p.inside(lens)) << "the lens is inside " << p.name;
      }
    }
  }
}

TEST(VehicleCamera, ChaseHoldsItsDistanceAtSpeedAndWidensTheViewALittle) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/hypercar.json", "", kCamera)));
  SceneObject* camObj = game.find("ChaseCam");
  SceneObject* car = game.find("Car");
  auto* cam = camObj->getComponent<VehicleCamera>();
  auto* controller = car->getComponent<CarController>();
  auto* lens = camObj->getComponent<Camera>();
  game.step(2);
  // Read at a standstill, so it is the width of view before speed adds to it; the later checks
  // compare with this value.
  const float baseFov = lens->fieldOfView;
  // The height difference is dropped because chaseDistance is compared with the flat distance to
  // the car.
  auto trailing = [&] {
    Vec3 d = car->position() - camObj->position();
    d.y = 0;
    return d.length();
  };
  EXPECT_NEAR(trailing(), cam->chaseDistance, 0.3f) << "at a standstill";
  game.input().queueAxis("Vertical", 1);
  // The loop gives up after 30 s, and the ASSERT below then reports a car that was too slow
  // instead of checking the camera at the wrong speed.
  for (int i = 0; i < 60 * 30 && controller->currentSpeed < 150; ++i) game.step();
  ASSERT_GE(controller->currentSpeed, 150.0f) << "the car reaches the speed that used to leave the camera behind";
  EXPECT_NEAR(trailing(), cam->chaseDistance, 0.5f) << "the same distance at speed";
  EXPECT_GT(lens->fieldOfView, baseFov + 4) << "wider at speed";
  EXPECT_LE(lens->fieldOfView, baseFov + cam->speedFovGain + 0.01f) << "but only a little";
  game.input().queueAxis("Vertical", 0);
  game.input().queueButton("Brake", true);
  // Brakes until the car is at 1 km/h or less, with a limit of 20 s. The second after it gives the
  // view time to narrow again.
  for (int i = 0; i < 60 * 20 && controller->currentSpeed > 1; ++i) game.step();
  game.input().queueButton("Brake", false);
  game.stepSeconds(1);
  EXPECT_NEAR(lens->fieldOfView, baseFov, 0.5f) << "back to its own at a standstill";
}

TEST(VehicleCamera, OutsideViewsStopShortOfScenery) {
  // A wall 3 m behind the car: the chase view would stand 6 m behind, inside or beyond it. A run
  // that draws nothing keeps following, at the full distance, aimed the same way.
  for (bool drawn : {true, false}) {
    SCOPED_TRACE(drawn ? "drawn" : "nothing drawn");
    TestGame game;
    // The service is removed before the scene loads, so the whole run takes place with nothing to
    // draw into.
    if (!drawn) game.engine().setService<UiDrawList>(nullptr);
    // The wall's face towards the car is at z -4 and the roof's underside is at height 7.5; the
    // checks below use these two numbers.
    ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "", std::string(kCamera) + R"(,
        { "name": "Wall", "position": [0, 2, -4.5], "components": [ { "type": "BoxCollider", "size": [20, 4, 1] } ] },
        { "name": "Roof", "position": [0, 8, 0], "components": [ { "type": "BoxCollider", "size": [20, 1, 20] } ] })")));
    SceneObject* camObj = game.find("ChaseCam");
    SceneObject* car = game.find("Car");
    auto* cam = camObj->getComponent<VehicleCamera>();
    game.stepSeconds(0.5);
    // The aim point lies lookHeight above the car's origin, so the direction is compared with that
    // point and not with the car's position.
    const Vec3 toCar = car->position() + Vec3::up() * cam->lookHeight - camObj->position();
    EXPECT_GT(dot(camObj->forward(), toCar.normalized()), 0.999f) << "aims at the car";
    if (drawn) {
      EXPECT_GT(camObj->position().z, -4.0f) << "in front of the wall, at z " << camObj->position().z;
    } else {
      // With no pull-in, the camera stands chaseDistance back and chaseHeight up. The straight
      // distance is the long side of that triangle: 6 back and 2 up would give about 6.3.
      EXPECT_NEAR(distance(camObj->position(), car->position()), std::hypot(cam->chaseDistance, cam->chaseHeight), 0.3f);
    }
    cam->SetCameraMode(int(VehicleCameraMode::Top));
    game.step(3);
    // The roof limits the height only in the drawn run. The check after it, that the camera stays
    // above 1 m, holds for both.
    if (drawn) {
      EXPECT_LT(camObj->position().y, 7.5f) << "under the roof, at height " << camObj->position().y;
    }
    EXPECT_GT(camObj->position().y, 1.0f);
  }
}

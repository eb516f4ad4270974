// The driving camera: the mode-switch counter and its six modes, following the car.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/vehicle/car_controller.h"
#include "platform/vehicle/vehicle_camera.h"
#include "test_game.h"
#include "vehicle_scene.h"

using namespace zelk;
using namespace zelk::test;

namespace {
const char* kCamera = R"(, { "name": "ChaseCam", "position": [0, 30, -40],
    "components": [ { "type": "Camera" }, { "type": "VehicleCamera", "farViewDistance": 650 } ] })";
}

TEST(VehicleCamera, CounterAtSixOrMoreResetsToTheChaseView) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "", kCamera)));
  auto* cam = game.find("ChaseCam")->getComponent<VehicleCamera>();
  const VehicleCameraMode order[] = {VehicleCameraMode::Driver, VehicleCameraMode::Wheel, VehicleCameraMode::Fixed,
                                     VehicleCameraMode::Cinematic, VehicleCameraMode::Top, VehicleCameraMode::Chase};
  for (int i = 0; i < 6; ++i) {
    cam->ChangeCamera();
    EXPECT_EQ(cam->cameraMode, order[i]) << "change " << i + 1;
    EXPECT_EQ(cam->cameraSwitchCount, (i + 1) % 6);
  }
  // What getting into a car does: counter 10, one change.
  cam->cameraSwitchCount = 10;
  cam->cameraMode = VehicleCameraMode::Top;
  cam->ChangeCamera();
  EXPECT_EQ(cam->cameraSwitchCount, 0);
  EXPECT_EQ(cam->cameraMode, VehicleCameraMode::Chase);

  cam->CinematicMode();
  EXPECT_EQ(cam->cameraMode, VehicleCameraMode::Cinematic);
  EXPECT_EQ(cam->cameraSwitchCount, 4);

  // The camera button changes the mode too.
  game.input().queueButton("Camera", true);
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
  game.step();
  EXPECT_EQ(camObj->getComponent<Camera>()->farClipPlane, 650.0f);
  game.input().queueAxis("Vertical", 1);
  game.input().queueAxis("Horizontal", 0.4f);
  game.stepSeconds(5);
  const Vec3 offset = camObj->position() - car->position();
  Vec3 fwd = car->forward();
  EXPECT_LT(dot(offset, fwd), -3.0f) << "behind";
  EXPECT_GT(offset.y, 1.0f) << "above";
  EXPECT_LT(offset.length(), 12.0f);
  const Vec3 toCar = (car->position() - camObj->position()).normalized();
  EXPECT_GT(dot(camObj->forward(), toCar), 0.9f) << "looks at the car";

  // The driver's view rides with the car.
  camObj->getComponent<VehicleCamera>()->SetCameraMode(1);
  game.step();
  EXPECT_LT(distance(camObj->position(), car->transformPoint({-0.35f, 1.15f, 0.2f})), 0.3f);
  EXPECT_GT(dot(camObj->forward(), car->forward()), 0.99f);
}

TEST(VehicleCamera, FollowsTheCarUnderControl) {
  TestGame game;
  ASSERT_TRUE(game.loadText(carScene("templates/vehicles/electricsedan.json", "\"canControl\": false",
                                     std::string(kCamera) + R"(, { "template": "templates/vehicles/suv.json",
                                       "name": "Other", "position": [20, 0.5, 0] })")));
  auto* cam = game.find("ChaseCam")->getComponent<VehicleCamera>();
  game.stepSeconds(0.5);
  EXPECT_EQ(cam->currentCar(), game.find("Other")->getComponent<CarController>());
  game.find("Other")->getComponent<CarController>()->canControl = false;
  game.find("Car")->getComponent<CarController>()->canControl = true;
  game.step();
  EXPECT_EQ(cam->currentCar(), game.find("Car")->getComponent<CarController>());
}

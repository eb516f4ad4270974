// The catalogue's vehicle names: order, store keys, the shipped vehicle templates, scene values;
// the coming-soon display spot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "catalogue/car_info.h"
#include "catalogue/coming_soon_vehicle.h"
#include "platform/core/engine.h"
#include "platform/core/scene_file.h"
#include "test_game.h"

using namespace zelk;
using namespace zelk::test;

// Ties the enum order, the names and the template files together. Each index must give its name,
// the name must give the index back, and a template must exist whose root bears that name.
TEST(VehicleList, TenNamesInOrderEachWithItsShippedTemplate) {
  const char* expected[] = {"ElectricSedan", "MuscleCar", "SportsCoupe", "Supercar", "Hypercar",
                            "HybridHypercar", "SUV", "Monster_Truck", "Truck", "Heavy_Truck"};
  // This has to stop the test on failure, because the loop uses the count to index the ten entries
  // of expected.
  ASSERT_EQ(kVehicleListCount, 10);
  TestGame game;
  for (int i = 0; i < kVehicleListCount; ++i) {
    const std::string name = vehicleListName(static_cast<VEHICLE_LIST>(i));
    EXPECT_EQ(name, expected[i]);
    VEHICLE_LIST back{};
    ASSERT_TRUE(vehicleListFromName(name, back));
    EXPECT_EQ(int(back), i);
    std::string file = name;
    // Template files are named in lower case: "Monster_Truck" is loaded from
    // templates/vehicles/monster_truck.json. The unsigned char parameter matters because
    // std::tolower is undefined for negative values.
    std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    SceneObject* v = instantiateTemplate(game.engine(), "templates/vehicles/" + file + ".json");
    ASSERT_NE(v, nullptr) << file;
    EXPECT_EQ(v->name(), name) << "template root named as the catalogue names it";
  }
  VEHICLE_LIST unused{};
  EXPECT_FALSE(vehicleListFromName("Tractor", unused));
  // 10 is one past the last vehicle and gives an empty name.
  EXPECT_EQ(vehicleListName(static_cast<VEHICLE_LIST>(10)), "");
  EXPECT_EQ(priceText(500), "500 coins");
  EXPECT_EQ(priceText(0), "0 coins");
}

TEST(VehicleList, SceneFilesNameVehiclesAndRejectUnknownOnes) {
  TestGame game;
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Spot",
      "components": [ { "type": "ThirdPersonCarSelection", "currentCarName": "Monster_Truck" } ] } ] })"));
  std::string errors;
  EXPECT_FALSE(game.loadText(R"({ "format": 1, "objects": [ { "name": "Spot",
      "components": [ { "type": "ThirdPersonCarSelection", "currentCarName": "Tractor" } ] } ] })", &errors));
  // The load error must name the field, so that a bad scene file can be traced.
  EXPECT_NE(errors.find("currentCarName"), std::string::npos) << errors;
}

TEST(ComingSoonVehicle, LabelShowsWhileThePlayersVehicleIsInside) {
  TestGame game;
  std::string errors;
  // The spot covers z 8 to 12 and x -2 to 2. The ball starts at z 4 with speed 10 and is past it,
  // near z 16, after 1.2 seconds. Meanwhile the car drives by at x 3, its side half a unit clear
  // of the spot. Its "PlayerCar" tag sits on the child with the collider, not on the body that
  // moves.
  ASSERT_TRUE(game.loadText(R"({ "format": 1, "objects": [
    { "name": "Label", "active": false },
    { "name": "Spot", "position": [0, 1, 10], "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [4, 3, 4] },
      { "type": "ComingSoonVehicle", "ComingSoonText": "Label" } ] },
    { "name": "Ball", "tag": "Untagged", "position": [0, 1, 4], "components": [ { "type": "Rigidbody", "useGravity": false,
      "velocity": [0, 0, 10] }, { "type": "SphereCollider", "radius": 0.4 } ] },
    { "name": "Car", "position": [3, 1, 4], "components": [ { "type": "Rigidbody", "useGravity": false, "velocity": [0, 0, 5] } ],
      "children": [ { "name": "Body", "tag": "PlayerCar", "components": [ { "type": "BoxCollider", "size": [1, 1, 2] } ] } ] }
  ] })", &errors)) << errors;
  SceneObject* label = nullptr;
  // The label starts inactive, so the search includes inactive objects; it stops at the first
  // match.
  game.engine().visitObjects(true, [&](SceneObject& o) {
    if (o.name() == "Label") label = &o;
    return !label;
  });
  // The untagged ball crosses the spot first: nothing.
  game.stepSeconds(1.2);
  EXPECT_FALSE(label->activeSelf());
  // The car goes back to z 4, now in line with the spot. At speed 5 it is near the centre, z 10,
  // after 1.2 seconds and near z 20 two seconds later.
  game.find("Car")->setPosition({0, 1, 4});
  game.stepSeconds(1.2);  // the car is inside
  EXPECT_TRUE(label->activeSelf());
  game.stepSeconds(2);  // and out the far side
  EXPECT_FALSE(label->activeSelf());
}
